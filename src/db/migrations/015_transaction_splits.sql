-- Split parts point at their split parent; deleting the parent deletes its parts.
ALTER TABLE transactions ADD COLUMN parent_transaction_id TEXT
    REFERENCES transactions(id) ON DELETE CASCADE;
CREATE INDEX idx_tx_parent ON transactions (parent_transaction_id);
