import { lazy, Suspense } from 'react';
import { frameStore, useFrame } from './frameStore';

// Dialogs load when first opened.
const AddAccountDialog = lazy(() =>
  import('../dialogs/account/AddAccountDialog').then((m) => ({ default: m.AddAccountDialog })),
);
const EditAccountDialog = lazy(() =>
  import('../dialogs/account/EditAccountDialog').then((m) => ({ default: m.EditAccountDialog })),
);
const AssetDialog = lazy(() =>
  import('../dialogs/asset/AssetDialog').then((m) => ({ default: m.AssetDialog })),
);
const ProfileDialog = lazy(() =>
  import('../dialogs/profile/ProfileDialog').then((m) => ({ default: m.ProfileDialog })),
);
const CategoryDialog = lazy(() =>
  import('../dialogs/category/CategoryDialog').then((m) => ({ default: m.CategoryDialog })),
);
const TransactionDialog = lazy(() =>
  import('../dialogs/transaction/TransactionDialog').then((m) => ({
    default: m.TransactionDialog,
  })),
);
const LinkTransferDialog = lazy(() =>
  import('../dialogs/linkTransfer/LinkTransferDialog').then((m) => ({
    default: m.LinkTransferDialog,
  })),
);
const SplitDialog = lazy(() =>
  import('../dialogs/split/SplitDialog').then((m) => ({ default: m.SplitDialog })),
);
const AdjustBalanceDialog = lazy(() =>
  import('../dialogs/adjustBalance/AdjustBalanceDialog').then((m) => ({
    default: m.AdjustBalanceDialog,
  })),
);
const CategoryTransactionsDialog = lazy(() =>
  import('../dialogs/categoryTransactions/CategoryTransactionsDialog').then((m) => ({
    default: m.CategoryTransactionsDialog,
  })),
);

const PlannedExpenseDialog = lazy(() =>
  import('../dialogs/plannedExpense/PlannedExpenseDialog').then((m) => ({
    default: m.PlannedExpenseDialog,
  })),
);

const ImportConfigDialog = lazy(() =>
  import('../dialogs/importConfig/ImportConfigDialog').then((m) => ({
    default: m.ImportConfigDialog,
  })),
);
const ImportResultDialog = lazy(() =>
  import('../dialogs/importResult/ImportResultDialog').then((m) => ({
    default: m.ImportResultDialog,
  })),
);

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
      return <TransactionDialog accountId={modal.accountId} onClose={close} />;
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
      return <ImportConfigDialog account={modal.account} onClose={close} />;
    case 'import_result':
      return <ImportResultDialog result={modal.result} onClose={close} />;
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
