-- A planned expense's date is the date of its first occurrence.
ALTER TABLE future_expenses RENAME COLUMN date TO starts_on;
