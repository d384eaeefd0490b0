-- Imported transactions await review; everything recorded before counts as reviewed.
ALTER TABLE transactions ADD COLUMN reviewed INTEGER NOT NULL DEFAULT 1;
CREATE INDEX idx_tx_reviewed ON transactions (account_id, reviewed);
