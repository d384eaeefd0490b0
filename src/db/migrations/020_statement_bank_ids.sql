-- Statements in the banks' own formats give each entry the bank's id: the row keeps it, so that
-- a re-import knows the entry whatever its date or text. An account holds an id at most once.
ALTER TABLE transactions ADD COLUMN bank_id TEXT;
CREATE UNIQUE INDEX idx_tx_account_bank_id ON transactions (account_id, bank_id)
    WHERE bank_id IS NOT NULL;

-- Each import of such a statement: what the file says of itself (the bank's account id, the
-- currency, the period, the closing balance and its date) and what the import did.
CREATE TABLE statement_imports (
    id                TEXT PRIMARY KEY,
    account_id        TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    file_format       TEXT NOT NULL,
    statement_account TEXT NOT NULL,
    currency          TEXT NOT NULL,
    period_start      TEXT,
    period_end        TEXT,
    closing_balance   REAL,
    closing_date      TEXT,
    inserted          INTEGER NOT NULL,
    skipped           INTEGER NOT NULL,
    failed            INTEGER NOT NULL,
    imported_at       TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX idx_statement_imports_account ON statement_imports (account_id, imported_at);
