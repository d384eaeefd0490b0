-- Import mappings may read one signed amount column again.
ALTER TABLE import_configs ADD COLUMN col_amount INTEGER;
ALTER TABLE import_configs ADD COLUMN sign_convention TEXT NOT NULL DEFAULT 'negative_is_expense';
