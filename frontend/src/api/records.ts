// Records the backend sends, with the JSON keys it uses. Lists and maps may arrive as null.

export interface Profile {
  id: string;
  name: string;
  initials: string;
  color: string;
  base_currency: string;
  sort_order: number;
}

export interface Account {
  id: string;
  profile_id: string;
  name: string;
  type: string;
  currency: string;
  starting_balance: number;
  /** Derived by the backend on every read. */
  balance: number;
  sort_order: number;
  archived: boolean;
}

export interface Asset {
  id: string;
  profile_id: string;
  name: string;
  value: number;
  currency: string;
  sort_order: number;
}

export interface Category {
  id: string;
  profile_id: string;
  parent_id: string | null;
  name: string;
  color: string;
  /** The automatic "Other" child that holds a group's former data. */
  system_other: boolean;
}

/** What adding a first child under a category would move into its "Other" child. */
export interface AddChildPreview {
  needs_confirm: boolean;
  parent_name: string;
  transaction_count: number;
  has_budget: boolean;
  future_expense_count: number;
}

export type SettingsMap = Record<string, string>;

export interface BootstrapDto {
  onboarded: boolean;
  settings: SettingsMap | null;
  profiles: Profile[] | null;
  active_profile_id: string;
  data_dir_warning: string;
}

/** Where the data lives and why: the default folder, a chosen one, or FERNBOOK_DB. */
export interface DataDirInfo {
  dir: string;
  is_default: boolean;
  is_env: boolean;
  warning: string;
}

/** A folder chosen to move the data to; `has_existing_db`: its database will be adopted. */
export interface DataDirCandidate {
  dir: string;
  has_existing_db: boolean;
}

export type UpdateState = 'development' | 'checking' | 'failed' | 'current' | 'available';

export interface UpdateStatus {
  state: UpdateState;
  available: boolean;
  currentVersion: string;
  latestVersion: string;
  lastSuccessAt: string;
}

export interface Transaction {
  id: string;
  profile_id: string;
  account_id: string;
  date: string;
  amount: number;
  description: string;
  category_id: string | null;
  party: string | null;
  transfer_id: string | null;
  kind: string;
  parent_transaction_id: string | null;
  reviewed: boolean;
}

export interface TransactionWithMeta extends Transaction {
  account_name: string;
  category_name: string;
  category_color: string;
  transfer_account_id: string;
  transfer_account_name: string;
  transfer_amount: number;
  transfer_category_id: string | null;
  splits: TransactionWithMeta[] | null;
}

/** `Fx.LatestAll`: the value of one unit of each currency in the base currency. */
export type RateMap = Record<string, number>;

export interface FxStatus {
  date: string;
  /** Empty while the shipped seed is in use. */
  fetched_at: string;
  in_use: string[] | null;
  missing: string[] | null;
}

/** An account's statement import mapping; rows and columns count from 1. */
export interface ImportConfig {
  account_id: string;
  file_format: string;
  delimiter: string;
  date_format: string;
  number_format: string;
  header_row: number;
  start_at_row: number;
  col_date: number;
  col_description: number;
  col_expense: number | null;
  col_income: number | null;
  col_amount: number | null;
  col_party: number | null;
  sign_convention: string;
  /** Cells "Debit"/"Credit", "D"/"C", … that sign an unsigned amount; absent when unset. */
  col_direction?: number | null;
  /** A fee column whose absolute value is taken off each amount; absent when unset. */
  col_fee?: number | null;
}

/** A row as an import stores it: money out negative, in the account's currency. */
export interface StoredRow {
  date: string;
  description: string;
  party: string | null;
  amount: number;
}

export interface ImportRowStatus {
  ok: boolean;
  /** Only on rows that did not parse. */
  error?: string;
  /** What the row stores; absent for a failing or blank row. */
  stored?: StoredRow;
  /** Already in the account, so an import skips it; only when true. */
  duplicate?: boolean;
}

/** What an import of the whole file would store, skip and fail. */
export interface ImportSummary {
  to_import: number;
  duplicates: number;
  failed: number;
  money_in_count: number;
  money_in_total: number;
  money_out_count: number;
  /** Negative, as stored. */
  money_out_total: number;
}

/** What a statement in one of the banks' own formats says of itself, shown instead of a mapping. */
export interface StatementDetails {
  format: 'ofx' | 'qif' | 'camt053';
  /** The account id the file names; empty when it names none. */
  account_id: string;
  /** Empty when the file states none. */
  currency: string;
  period_start: string;
  period_end: string;
  closing_balance: number | null;
  closing_date: string | null;
  /** The entries that can be read. */
  rows: number;
  /** OFX and CAMT.053: the account id named by the latest import of the format, if any. */
  previous_account_id: string | null;
}

/** A mapping tried on a file: its first records, and what an import would do; nothing stored. */
export interface ImportPreview {
  /** Empty when the file has no header. */
  headers: string[];
  /** The data rows among the first 100 records. */
  rows: string[][] | null;
  /** Field name to column number. */
  mapping: Record<string, number> | null;
  /** One per row, in the same order. */
  row_statuses: ImportRowStatus[] | null;
  summary: ImportSummary;
  /** Set for a statement in one of the banks' own formats: no cells, no mapping. */
  statement: StatementDetails | null;
}

export interface ImportRowError {
  /** The line of the file on which the record begins. */
  row: number;
  reason: string;
  /** The record summarised. */
  cells: string;
}

export interface CommitResult {
  inserted: number;
  skipped: number;
  /** Every failed row, also beyond the listed ones. */
  failed: number;
  /** The first 100 failed rows. */
  errors: ImportRowError[] | null;
}

/** What `Onboarding.Complete` created. */
export interface OnboardingResult {
  profile: Profile;
  account: Account;
}

/** `AccountView.Header`: the account screen's summary and the register's badges. */
export interface AccountHeaderDto {
  account: Account;
  balance_in_base: number;
  has_rate: boolean;
  base_currency: string;
  /** Empty when no rate applies. */
  rate_text: string;
  inflow_month: number;
  /** Negative or 0. */
  outflow_month: number;
  txn_count: number;
  unreviewed_count: number;
  uncategorized_count: number;
}

export interface AssetViewDto {
  asset: Asset;
  value_in_base: number;
  has_rate: boolean;
  base_currency: string;
}

/** One top-level category's spending in a month, in the base currency. */
export interface CategoryAmount {
  category_id: string;
  name: string;
  color: string;
  /** Positive. */
  amount: number;
  budget: number;
  /** Newest first; amounts already converted into the base currency (negative). */
  transactions: TransactionWithMeta[] | null;
}

export interface NetWorthPoint {
  month: string;
  net: number;
}

/** Spending credited to none of the profile's categories. */
export interface UncategorizedAmount {
  /** Positive; 0 when there is none. */
  amount: number;
  /** Newest first, converted into the base currency (negative); null when there are none. */
  transactions: TransactionWithMeta[] | null;
}

export interface SpendIncomePoint {
  month: string;
  spend: number;
  income: number;
}

export interface DashboardDto {
  profile: Profile;
  net_worth: number;
  net_worth_delta: number;
  total_assets: number;
  total_liabilities: number;
  month_spend: number;
  month_income: number;
  /** Largest first. */
  spend_by_category: CategoryAmount[] | null;
  /** Together with `spend_by_category` it adds up to `month_spend`. */
  uncategorized_spend: UncategorizedAmount;
  /** Amounts in each transaction's own account currency. */
  recent_transactions: TransactionWithMeta[] | null;
  /** Twelve months, oldest first. */
  history: NetWorthPoint[] | null;
  spend_income_history: SpendIncomePoint[] | null;
}

export interface ProfileSummary {
  profile: Profile;
  net_worth: number;
  month_spend: number;
  month_income: number;
}

/** `Everyone.View`: every profile in one currency. */
export interface EveryoneDto {
  base_currency: string;
  net_worth: number;
  net_worth_delta: number;
  month_spend: number;
  month_income: number;
  spend_by_category: CategoryAmount[];
  per_profile: ProfileSummary[] | null;
  history: NetWorthPoint[] | null;
}

export interface ReportRow {
  category_id: string;
  name: string;
  path: string;
  color: string;
  income: number;
  spend: number;
  net: number;
  count: number;
}

/** `Reports.CategoryTotals`: income and spending per category over a period. */
export interface ReportDto {
  currency: string;
  start: string;
  end: string;
  rows: ReportRow[];
  total_income: number;
  total_spend: number;
  net: number;
}

/** A planned one-time or recurring expense. */
export interface FutureExpense {
  id: string;
  profile_id: string;
  kind: string;
  name: string;
  category_id: string;
  amount: number;
  currency: string;
  /** Recurring entries only. */
  cadence: string | null;
  interval: number;
  starts_on: string;
  estimated: boolean;
}

/** One line of the budget screen: a folder ("summary") or a leaf ("category"). */
export interface BudgetRow {
  row_id: string;
  category_id: string;
  name: string;
  color: string;
  depth: number;
  parent_id: string | null;
  kind: string;
  editable: boolean;
  budget: number;
  /** Every planned amount of the month, one-time ones included. */
  recurring: number;
  spent: number;
  remaining: number;
}

export interface FutureExpenseRow extends FutureExpense {
  category_name: string;
  next_due: string;
}

/** `BudgetView.View`: one month of the profile's budget. */
export interface BudgetViewDto {
  profile: Profile;
  year: number;
  month: number;
  rows: BudgetRow[];
  total_budget: number;
  total_recurring: number;
  /** The categories' spending and `uncategorized_spent`. */
  total_spent: number;
  /** Spending without a category: a row of its own, without a budget. */
  uncategorized_spent: number;
  one_time_entries: FutureExpenseRow[] | null;
  recurring_entries: FutureExpenseRow[] | null;
}
