-- Accounts can be archived.
ALTER TABLE accounts ADD COLUMN archived INTEGER NOT NULL DEFAULT 0;
