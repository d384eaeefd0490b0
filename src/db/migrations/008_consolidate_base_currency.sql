-- One application base currency: the former display currency takes the name.
DELETE FROM settings WHERE key = 'base_currency';
UPDATE settings SET key = 'base_currency' WHERE key = 'display_currency';
