import './linkTransfer.css';
import { queryOptions, useQuery } from '@tanstack/react-query';
import { api } from '../../api/api';
import type { Account, Transaction } from '../../api/records';
import { shortDate } from '../../format/dates';
import { transactionTitle } from '../../format/text';
import { useMoney } from '../../format/useMoney';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { queryKeys } from '../../query/keys';
import { accountsQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { TransactionTable } from '../../ui/TransactionTable';

interface Props {
  transactionId: string;
  onClose: () => void;
}

/** Read while the dialog is open only. */
const ONCE = { staleTime: Infinity, gcTime: 0, retry: false } as const;

/** Picks the other half of a transfer among the backend's candidates and links the two. */
export function LinkTransferDialog({ transactionId, onClose }: Props) {
  const profileId = useActiveProfileId();
  const money = useMoney();
  const { data: accounts = [] } = useQuery(accountsQuery(profileId));
  const current = useQuery(
    queryOptions({
      queryKey: queryKeys.transaction(transactionId),
      queryFn: () => api.Transactions.Get(transactionId),
      ...ONCE,
    }),
  );
  const candidates = useQuery(
    queryOptions({
      queryKey: queryKeys.transferCandidates(transactionId),
      queryFn: () => api.Transactions.TransferCandidates(transactionId),
      ...ONCE,
    }),
  );
  const link = useWrite(api.Transactions.LinkTransfer);
  const accountOf = (id: string): Account | undefined => accounts.find((a) => a.id === id);
  const amountIn = (tx: Transaction) =>
    money(tx.amount, accountOf(tx.account_id)?.currency ?? 'usd');
  const list = candidates.data ?? [];

  function choose(counterpartId: string) {
    if (link.isPending) return;
    link.mutate(
      { id: transactionId, counterpart_id: counterpartId },
      {
        onSuccess: () => {
          showToast('info', 'Transactions linked as a transfer.');
          onClose();
        },
      },
    );
  }

  return (
    <DialogShell
      title="Link as transfer"
      description="Pick the matching transaction from another account. Both transactions get connected as the two halves of one transfer."
      busy={link.isPending}
      wide
      onClose={onClose}
    >
      {current.data && (
        <section className="link-current" aria-label="This transaction">
          <h3 className="link-heading">This transaction</h3>
          <div className="link-current__line">
            <div>
              <div>{transactionTitle(current.data) || 'No description'}</div>
              <div className="muted">
                {accountOf(current.data.account_id)?.name ?? 'Unknown account'} ·{' '}
                {shortDate(current.data.date)}
              </div>
            </div>
            <span className="amount">{amountIn(current.data)}</span>
          </div>
        </section>
      )}
      {candidates.isPending ? (
        <p className="muted">Finding matching transactions…</p>
      ) : list.length === 0 ? (
        <div className="empty-note">
          <strong>No matches found</strong>
          <p className="muted">
            No transaction in another account matches this amount within 3 days. The counterpart may
            need to be imported first.
          </p>
        </div>
      ) : (
        <section aria-label="Matching transactions">
          <h3 className="link-heading">Matching transactions</h3>
          <TransactionTable
            lines={list.map((tx) => ({
              id: tx.id,
              date: shortDate(tx.date),
              title: tx.description || 'Untitled',
              account: accountOf(tx.account_id)?.name ?? 'Unknown account',
              amount: amountIn(tx),
            }))}
            onChoose={choose}
          />
        </section>
      )}
    </DialogShell>
  );
}
