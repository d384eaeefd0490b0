// Records the backend sends, with the JSON keys it uses. Lists and maps may arrive as null.

export interface Profile {
  id: string;
  name: string;
  initials: string;
  color: string;
  base_currency: string;
  sort_order: number;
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
