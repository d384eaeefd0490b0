-- Exchange rates now come from one daily request to the vendor's service.
-- Only the newest response is kept: one row, rates in units per 1 USD.
-- Manually entered rates are gone.
CREATE TABLE fx_snapshot (
    id         INTEGER PRIMARY KEY CHECK (id = 1),
    date       TEXT NOT NULL,
    rates      TEXT NOT NULL,
    fetched_at TEXT NOT NULL
);
DROP TABLE fx_rates;
UPDATE accounts SET currency = 'pol' WHERE currency = 'matic';
UPDATE assets SET currency = 'pol' WHERE currency = 'matic';
UPDATE future_expenses SET currency = 'pol' WHERE currency = 'matic';
