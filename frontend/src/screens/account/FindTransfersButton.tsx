import { useMutation } from '@tanstack/react-query';
import { api } from '../../api/api';
import { frameStore } from '../../frame/frameStore';
import { showToast } from '../../toast/toastStore';

/** The transfer matcher on the account's rows awaiting review. */
export function FindTransfersButton({ accountId }: { accountId: string }) {
  const find = useMutation({
    mutationFn: () => api.TransferMatching.ForAccount(accountId),
    onSuccess: (proposals) => {
      if (proposals.length === 0) {
        showToast('info', 'No transfers found among the transactions to review.');
        return;
      }
      frameStore.openModal({ kind: 'find_transfers', proposals });
    },
  });
  return (
    <button
      type="button"
      className="button button--quiet"
      disabled={find.isPending}
      onClick={() => {
        find.mutate();
      }}
    >
      Find transfers
    </button>
  );
}
