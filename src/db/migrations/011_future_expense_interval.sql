-- Recurring planned expenses repeat every N cadence units.
ALTER TABLE future_expenses ADD COLUMN interval INTEGER NOT NULL DEFAULT 1;
