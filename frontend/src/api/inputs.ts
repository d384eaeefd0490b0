// Records the page sends. Optional values left out (or null) reach the backend as null.
import type { FutureExpense } from './records';

export interface CreateProfileInput {
  name: string;
  color: string;
  base_currency: string;
}

export interface UpdateProfileInput extends CreateProfileInput {
  id: string;
}

export interface OnboardingInput {
  profile: CreateProfileInput;
  account: { name: string; type: string; currency: string; starting_balance: number };
}

export interface CreateAccountInput {
  profile_id: string;
  name: string;
  type: string;
  currency: string;
  starting_balance: number;
}

export interface UpdateAccountInput {
  id: string;
  name: string;
  type: string;
  currency: string;
  starting_balance: number;
}

export interface CreateAssetInput {
  profile_id: string;
  name: string;
  value: number;
  currency: string;
}

export interface UpdateAssetInput {
  id: string;
  name: string;
  value: number;
  currency: string;
}

export interface CreateCategoryInput {
  profile_id: string;
  /** Left out for a top-level category. */
  parent_id?: string;
  name: string;
  color: string;
}

export interface UpdateCategoryInput {
  id: string;
  parent_id?: string;
  name: string;
  color: string;
}

export interface CreateTransactionInput {
  profile_id: string;
  account_id: string;
  date: string;
  /** Negative: money leaving the account. */
  amount: number;
  description: string;
  category_id?: string;
  party?: string;
}

export interface UpdateTransactionInput {
  id: string;
  account_id: string;
  date: string;
  amount: number;
  description: string;
  category_id?: string;
  party?: string;
}

export interface CreateBalanceAdjustmentInput {
  profile_id: string;
  account_id: string;
  date: string;
  new_balance: number;
  description: string;
}

export interface CreateTransferInput {
  profile_id: string;
  from_account_id: string;
  to_account_id: string;
  date: string;
  /** Stored as given: negative. */
  from_amount: number;
  to_amount: number;
  description: string;
  category_id?: string;
}

export interface UpdateTransferInput {
  transfer_id: string;
  from_account_id: string;
  to_account_id: string;
  date: string;
  /** The positive size of the outgoing amount. */
  from_amount: number;
  to_amount: number;
  description: string;
  category_id?: string;
}

export interface ConvertToTransferInput {
  id: string;
  profile_id: string;
  from_account_id: string;
  to_account_id: string;
  date: string;
  /** The positive size of the outgoing amount. */
  from_amount: number;
  to_amount: number;
  description: string;
  category_id?: string;
}

export interface ConvertTransferToRegularInput {
  id: string;
  account_id: string;
  date: string;
  amount: number;
  description: string;
  category_id?: string;
  party?: string;
  /** Also delete the other leg instead of keeping it as a plain transaction. */
  drop_counterpart: boolean;
}

export interface LinkTransferInput {
  id: string;
  counterpart_id: string;
}

export interface SplitPartInput {
  amount: number;
  category_id?: string;
  /** Blank takes the split transaction's own description. */
  description: string;
}

export interface SplitTransactionInput {
  /** The transaction to split, or the split parent whose parts are replaced. */
  id: string;
  parts: SplitPartInput[];
}

/** The whole planned expense; an empty id creates one. */
export type SaveFutureExpenseInput = FutureExpense;
