import { Suspense } from 'react';
import { frameStore, useFrame } from './frameStore';
import { lazyWithPreload } from './lazyWithPreload';

// Dialogs load when first opened, or ahead while the page is idle (preloadableDialogs).
const dialogs = {
  addAccountDialog: lazyWithPreload(() =>
    import('../dialogs/account/AddAccountDialog').then((m) => m.AddAccountDialog),
  ),
  editAccountDialog: lazyWithPreload(() =>
    import('../dialogs/account/EditAccountDialog').then((m) => m.EditAccountDialog),
  ),
  assetDialog: lazyWithPreload(() =>
    import('../dialogs/asset/AssetDialog').then((m) => m.AssetDialog),
  ),
  profileDialog: lazyWithPreload(() =>
    import('../dialogs/profile/ProfileDialog').then((m) => m.ProfileDialog),
  ),
  categoryDialog: lazyWithPreload(() =>
    import('../dialogs/category/CategoryDialog').then((m) => m.CategoryDialog),
  ),
  transactionDialog: lazyWithPreload(() =>
    import('../dialogs/transaction/TransactionDialog').then((m) => m.TransactionDialog),
  ),
  linkTransferDialog: lazyWithPreload(() =>
    import('../dialogs/linkTransfer/LinkTransferDialog').then((m) => m.LinkTransferDialog),
  ),
  splitDialog: lazyWithPreload(() =>
    import('../dialogs/split/SplitDialog').then((m) => m.SplitDialog),
  ),
  adjustBalanceDialog: lazyWithPreload(() =>
    import('../dialogs/adjustBalance/AdjustBalanceDialog').then((m) => m.AdjustBalanceDialog),
  ),
  categoryTransactionsDialog: lazyWithPreload(() =>
    import('../dialogs/categoryTransactions/CategoryTransactionsDialog').then(
      (m) => m.CategoryTransactionsDialog,
    ),
  ),
  plannedExpenseDialog: lazyWithPreload(() =>
    import('../dialogs/plannedExpense/PlannedExpenseDialog').then((m) => m.PlannedExpenseDialog),
  ),
  importConfigDialog: lazyWithPreload(() =>
    import('../dialogs/importConfig/ImportConfigDialog').then((m) => m.ImportConfigDialog),
  ),
  importConfirmDialog: lazyWithPreload(() =>
    import('../dialogs/importConfirm/ImportConfirmDialog').then((m) => m.ImportConfirmDialog),
  ),
  importStatementDialog: lazyWithPreload(() =>
    import('../dialogs/importStatement/ImportStatementDialog').then((m) => m.ImportStatementDialog),
  ),
  importResultDialog: lazyWithPreload(() =>
    import('../dialogs/importResult/ImportResultDialog').then((m) => m.ImportResultDialog),
  ),
  findTransfersDialog: lazyWithPreload(() =>
    import('../dialogs/transferProposals/FindTransfersDialog').then((m) => m.FindTransfersDialog),
  ),
  undoImportDialog: lazyWithPreload(() =>
    import('../dialogs/undoImport/UndoImportDialog').then((m) => m.UndoImportDialog),
  ),
  commandPalette: lazyWithPreload(() =>
    import('./palette/CommandPalette').then((m) => m.CommandPalette),
  ),
  shortcutsDialog: lazyWithPreload(() =>
    import('./shortcuts/ShortcutsDialog').then((m) => m.ShortcutsDialog),
  ),
};
const AddAccountDialog = dialogs.addAccountDialog.Component;
const EditAccountDialog = dialogs.editAccountDialog.Component;
const AssetDialog = dialogs.assetDialog.Component;
const ProfileDialog = dialogs.profileDialog.Component;
const CategoryDialog = dialogs.categoryDialog.Component;
const TransactionDialog = dialogs.transactionDialog.Component;
const LinkTransferDialog = dialogs.linkTransferDialog.Component;
const SplitDialog = dialogs.splitDialog.Component;
const AdjustBalanceDialog = dialogs.adjustBalanceDialog.Component;
const CategoryTransactionsDialog = dialogs.categoryTransactionsDialog.Component;
const PlannedExpenseDialog = dialogs.plannedExpenseDialog.Component;
const ImportConfigDialog = dialogs.importConfigDialog.Component;
const ImportConfirmDialog = dialogs.importConfirmDialog.Component;
const ImportStatementDialog = dialogs.importStatementDialog.Component;
const ImportResultDialog = dialogs.importResultDialog.Component;
const FindTransfersDialog = dialogs.findTransfersDialog.Component;
const UndoImportDialog = dialogs.undoImportDialog.Component;
const CommandPalette = dialogs.commandPalette.Component;
const ShortcutsDialog = dialogs.shortcutsDialog.Component;

export const preloadableDialogs = Object.values(dialogs);

function OpenDialog() {
  const modal = useFrame((state) => state.modal);
  const close = frameStore.closeModal;
  if (!modal) return null;
  switch (modal.kind) {
    case 'add_account':
      return <AddAccountDialog onClose={close} />;
    case 'edit_account':
      return <EditAccountDialog account={modal.account} onClose={close} />;
    case 'add_asset':
      return <AssetDialog onClose={close} />;
    case 'edit_asset':
      return <AssetDialog asset={modal.asset} focusValue={modal.focusValue} onClose={close} />;
    case 'edit_profile':
      return <ProfileDialog profileId={modal.profileId} onClose={close} />;
    case 'edit_category':
      return <CategoryDialog category={modal.category} parentId={modal.parentId} onClose={close} />;
    case 'add_transaction':
      return (
        <TransactionDialog accountId={modal.accountId} transfer={modal.transfer} onClose={close} />
      );
    case 'edit_transaction':
      return (
        // Another transaction opened over this one starts a fresh form.
        <TransactionDialog
          key={modal.transaction.id}
          transaction={modal.transaction}
          accountId={modal.accountId}
          onClose={close}
        />
      );
    case 'link_transfer':
      return <LinkTransferDialog transactionId={modal.transactionId} onClose={close} />;
    case 'split_transaction':
      return <SplitDialog transaction={modal.transaction} onClose={close} />;
    case 'adjust_balance':
      return <AdjustBalanceDialog account={modal.account} onClose={close} />;
    case 'category_transactions':
      return (
        <CategoryTransactionsDialog
          categoryId={modal.categoryId}
          monthLabel={modal.monthLabel}
          year={modal.year}
          month={modal.month}
          onClose={close}
        />
      );
    case 'edit_recurring':
      return (
        <PlannedExpenseDialog expense={modal.expense} prefill={modal.prefill} onClose={close} />
      );
    case 'import_config':
      return <ImportConfigDialog account={modal.account} path={modal.path} onClose={close} />;
    case 'import_confirm':
      return (
        <ImportConfirmDialog
          account={modal.account}
          path={modal.path}
          config={modal.config}
          onClose={close}
        />
      );
    case 'import_statement':
      return <ImportStatementDialog account={modal.account} path={modal.path} onClose={close} />;
    case 'import_result':
      return (
        <ImportResultDialog result={modal.result} proposals={modal.proposals} onClose={close} />
      );
    case 'find_transfers':
      return <FindTransfersDialog proposals={modal.proposals} onClose={close} />;
    case 'undo_import':
      return <UndoImportDialog account={modal.account} batch={modal.batch} onClose={close} />;
    case 'command_palette':
      return <CommandPalette onClose={close} />;
    case 'shortcuts':
      return <ShortcutsDialog onClose={close} />;
  }
}

/** The dialog layer: the one open dialog. */
export function ModalHost() {
  return (
    <Suspense fallback={null}>
      <OpenDialog />
    </Suspense>
  );
}
