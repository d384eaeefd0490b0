-- The first schema: settings, profiles (workspaces), accounts, assets, categories, budgets,
-- transactions, planned expenses, manual exchange rates and statement-import mappings.
CREATE TABLE IF NOT EXISTS schema_migrations (
    version    INTEGER PRIMARY KEY,
    applied_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE settings (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

INSERT INTO settings (key, value) VALUES
    ('base_currency', 'usd'),
    ('display_currency', 'usd'),
    ('number_format', '1,234.56'),
    ('first_day_of_week', 'monday'),
    ('date_format', 'yyyy-mm-dd'),
    ('theme', 'system'),
    ('show_currency_symbols', 'true'),
    ('onboarded', 'false'),
    ('last_active_workspace', '');

CREATE TABLE workspaces (
    id            TEXT PRIMARY KEY,
    name          TEXT NOT NULL,
    initials      TEXT NOT NULL,
    color         TEXT NOT NULL,
    base_currency TEXT NOT NULL,
    sort_order    INTEGER NOT NULL DEFAULT 0,
    created_at    TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE accounts (
    id               TEXT PRIMARY KEY,
    workspace_id     TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
    name             TEXT NOT NULL,
    type             TEXT NOT NULL,
    currency         TEXT NOT NULL,
    starting_balance REAL NOT NULL DEFAULT 0,
    sort_order       INTEGER NOT NULL DEFAULT 0,
    created_at       TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE assets (
    id           TEXT PRIMARY KEY,
    workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
    name         TEXT NOT NULL,
    value        REAL NOT NULL DEFAULT 0,
    currency     TEXT NOT NULL,
    sort_order   INTEGER NOT NULL DEFAULT 0,
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE categories (
    id           TEXT PRIMARY KEY,
    workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
    parent_id    TEXT REFERENCES categories(id) ON DELETE CASCADE,
    name         TEXT NOT NULL,
    color        TEXT NOT NULL,
    sort_order   INTEGER NOT NULL DEFAULT 0,
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE category_budgets (
    category_id TEXT NOT NULL REFERENCES categories(id) ON DELETE CASCADE,
    year        INTEGER NOT NULL,
    month       INTEGER NOT NULL,
    amount      REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (category_id, year, month)
);

CREATE TABLE transactions (
    id           TEXT PRIMARY KEY,
    workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
    account_id   TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    date         TEXT NOT NULL,
    amount       REAL NOT NULL,
    description  TEXT NOT NULL DEFAULT '',
    category_id  TEXT REFERENCES categories(id) ON DELETE SET NULL,
    party        TEXT,
    transfer_id  TEXT,
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE future_expenses (
    id           TEXT PRIMARY KEY,
    workspace_id TEXT NOT NULL REFERENCES workspaces(id) ON DELETE CASCADE,
    kind         TEXT NOT NULL,
    name         TEXT NOT NULL,
    category_id  TEXT NOT NULL REFERENCES categories(id) ON DELETE CASCADE,
    amount       REAL NOT NULL,
    currency     TEXT NOT NULL,
    cadence      TEXT,
    date         TEXT NOT NULL,
    estimated    INTEGER NOT NULL DEFAULT 0,
    created_at   TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE fx_rates (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    currency    TEXT NOT NULL,
    rate        REAL NOT NULL,
    recorded_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE INDEX idx_fx_currency_recorded ON fx_rates (currency, recorded_at DESC);

CREATE TABLE import_configs (
    account_id      TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    file_format     TEXT NOT NULL DEFAULT 'csv',
    delimiter       TEXT NOT NULL DEFAULT ',',
    date_format     TEXT NOT NULL DEFAULT 'yyyy-mm-dd',
    header_row      INTEGER NOT NULL DEFAULT 1,
    col_date        INTEGER NOT NULL,
    col_description INTEGER NOT NULL,
    col_amount      INTEGER NOT NULL,
    col_party       INTEGER,
    sign_convention TEXT NOT NULL DEFAULT 'negative_is_expense'
);

CREATE INDEX idx_accounts_workspace ON accounts (workspace_id);
CREATE INDEX idx_assets_workspace ON assets (workspace_id);
CREATE INDEX idx_categories_workspace ON categories (workspace_id);
CREATE INDEX idx_categories_parent ON categories (parent_id);
CREATE INDEX idx_tx_account_date ON transactions (account_id, date DESC);
CREATE INDEX idx_tx_workspace_date ON transactions (workspace_id, date DESC);
CREATE INDEX idx_tx_transfer ON transactions (transfer_id);
CREATE INDEX idx_future_expenses_workspace ON future_expenses (workspace_id);
