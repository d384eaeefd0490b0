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

/** What `Onboarding.Complete` created. */
export interface OnboardingResult {
  profile: Profile;
  account: Account;
}
