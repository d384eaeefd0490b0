-- Import mappings may take each amount's sign from a direction column (Debit/Credit, D/C, ...)
-- and take a fee column off each amount.
ALTER TABLE import_configs ADD COLUMN col_direction INTEGER;
ALTER TABLE import_configs ADD COLUMN col_fee INTEGER;
