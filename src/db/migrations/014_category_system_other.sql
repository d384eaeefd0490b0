-- Marks the automatic "Other" child that holds a former leaf's data.
ALTER TABLE categories ADD COLUMN system_other INTEGER NOT NULL DEFAULT 0;
