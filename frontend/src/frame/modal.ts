import type { PlannedPrefill } from '../dialogs/plannedExpense/plannedExpenseForm';
import type {
  Account,
  Asset,
  Category,
  CommitResult,
  FutureExpense,
  ImportBatch,
  ImportConfig,
  TransactionWithMeta,
  TransferProposal,
} from '../api/records';

/** The one open dialog and its arguments. */
export type Modal =
  | { kind: 'add_account' }
  | { kind: 'edit_account'; account: Account }
  | { kind: 'add_asset' }
  | { kind: 'edit_asset'; asset: Asset; focusValue?: boolean }
  /** Without a profile id: a new profile. */
  | { kind: 'edit_profile'; profileId?: string }
  /** Without a category: a new one, under `parentId` when given. */
  | { kind: 'edit_category'; category?: Category; parentId?: string }
  /** Without an account: the profile's first. `transfer`: it starts as a transfer. */
  | { kind: 'add_transaction'; accountId?: string; transfer?: boolean }
  | { kind: 'edit_transaction'; transaction: TransactionWithMeta; accountId: string }
  | { kind: 'link_transfer'; transactionId: string }
  | { kind: 'split_transaction'; transaction: TransactionWithMeta }
  | { kind: 'adjust_balance'; account: Account }
  | {
      kind: 'category_transactions';
      categoryId: string;
      monthLabel: string;
      year: number;
      month: number;
    }
  /** Without an expense: a new one, from the prefill when given. */
  | { kind: 'edit_recurring'; expense?: FutureExpense; prefill?: PlannedPrefill }
  /** With a statement's path: detection on it when nothing is saved, and an import at the end. */
  | { kind: 'import_config'; account: Account; path?: string }
  /** A statement about to be imported with the account's saved mapping. */
  | { kind: 'import_confirm'; account: Account; path: string; config: ImportConfig }
  /** A statement in one of the banks' own formats about to be imported: it needs no mapping. */
  | { kind: 'import_statement'; account: Account; path: string }
  /** What a commit did: its unreadable rows, and the transfers proposed between its rows and the others. */
  | { kind: 'import_result'; result: CommitResult; proposals: TransferProposal[] }
  /** "Find transfers" on an account's rows awaiting review. */
  | { kind: 'find_transfers'; proposals: TransferProposal[] }
  | { kind: 'undo_import'; account: Account; batch: ImportBatch }
  | { kind: 'command_palette' }
  | { kind: 'shortcuts' };

export type ModalKind = Modal['kind'];
