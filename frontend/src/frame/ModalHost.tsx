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
