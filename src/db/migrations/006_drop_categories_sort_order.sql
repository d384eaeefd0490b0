-- Categories are listed by name; their manual order is gone.
ALTER TABLE categories DROP COLUMN sort_order;
