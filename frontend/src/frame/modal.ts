import type { Account, Asset, Category } from '../api/records';

/**
 * The one open dialog and its arguments. The transaction, planned-expense and import dialogs
 * join this list as they are built.
 */
export type Modal =
  | { kind: 'add_account' }
  | { kind: 'edit_account'; account: Account }
  | { kind: 'add_asset' }
  | { kind: 'edit_asset'; asset: Asset; focusValue?: boolean }
  /** Without a profile id: a new profile. */
  | { kind: 'edit_profile'; profileId?: string }
  /** Without a category: a new one, under `parentId` when given. */
  | { kind: 'edit_category'; category?: Category; parentId?: string };

export type ModalKind = Modal['kind'];
