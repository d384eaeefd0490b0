-- Import mappings name the first data row.
ALTER TABLE import_configs ADD COLUMN start_at_row INTEGER NOT NULL DEFAULT 2;
UPDATE import_configs SET start_at_row = CASE WHEN header_row = 1 THEN 2 ELSE 1 END;
