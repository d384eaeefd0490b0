-- Import mappings remember the number notation of the file.
ALTER TABLE import_configs ADD COLUMN number_format TEXT NOT NULL DEFAULT '1,234.56';
