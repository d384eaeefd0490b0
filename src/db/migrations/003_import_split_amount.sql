-- Import mappings read outgoing and incoming amounts from separate columns.
ALTER TABLE import_configs ADD COLUMN col_expense INTEGER;
ALTER TABLE import_configs ADD COLUMN col_income INTEGER;
UPDATE import_configs SET col_expense = col_amount
    WHERE sign_convention IN ('negative_is_expense', 'type_column');
UPDATE import_configs SET col_income = col_amount
    WHERE sign_convention = 'positive_is_expense';
ALTER TABLE import_configs DROP COLUMN col_amount;
ALTER TABLE import_configs DROP COLUMN sign_convention;
