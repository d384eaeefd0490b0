-- Transactions get a kind: regular lines and balance corrections.
ALTER TABLE transactions ADD COLUMN kind TEXT NOT NULL DEFAULT 'regular';
CREATE INDEX idx_tx_kind ON transactions (kind);
