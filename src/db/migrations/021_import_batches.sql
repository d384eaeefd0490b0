-- Every commit of a statement, whatever its format, is kept with the file's name, and the rows
-- it inserted name it, so that the import can be taken back; undone_at says that it was. The
-- batch is written as its commit ends, after its rows, so import_id is a plain column (both go
-- with their account).
ALTER TABLE statement_imports ADD COLUMN file_name TEXT;
ALTER TABLE statement_imports ADD COLUMN undone_at TEXT;
ALTER TABLE transactions ADD COLUMN import_id TEXT;
CREATE INDEX idx_tx_import ON transactions (import_id) WHERE import_id IS NOT NULL;

-- When the user last changed the row's category, amount, date, text, split or transfer: taking
-- an import back keeps such rows unless the user asks for them too. Never set by an import.
ALTER TABLE transactions ADD COLUMN edited_at TEXT;
