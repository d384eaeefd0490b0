import './categoryTransactions.css';
import { useMutation, useQuery } from '@tanstack/react-query';
import { api } from '../../api/api';
import { shortDate } from '../../format/dates';
import { percent, transactionTitle } from '../../format/text';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { useActiveProfileId, useBaseCurrency } from '../../frame/useActiveProfile';
import { dashboardCategoryQuery, dashboardQuery } from '../../query/reads';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { TransactionTable } from '../../ui/TransactionTable';
import { countOf } from '../../format/plural';
import { sliceCategoryId, spendSlices } from '../../screens/dashboard/spendSlices';

interface Props {
  categoryId: string;
  monthLabel: string;
  year: number;
  month: number;
  onClose: () => void;
}

/** A top-level category's spending in a month, against its budget, with the lines behind it. */
export function CategoryTransactionsDialog({
  categoryId,
  monthLabel,
  year,
  month,
  onClose,
}: Props) {
  const profileId = useActiveProfileId();
  const base = useBaseCurrency();
  const money = useMoney();
  const view = useQuery(dashboardQuery(profileId, year, month));
  // The lines are read only now: the dashboard itself carries each slice's total alone.
  const rows = useQuery(
    dashboardCategoryQuery(profileId, year, month, sliceCategoryId(categoryId)),
  );
  // The lines carry amounts converted for the figures; the editor needs the stored record.
  const open = useMutation({
    mutationFn: (id: string) => api.Transactions.Get(id),
    onSuccess: (transaction) => {
      frameStore.openModal({
        kind: 'edit_transaction',
        transaction,
        accountId: transaction.account_id,
      });
    },
  });
  const entry = view.data
    ? spendSlices(view.data.spend_by_category, view.data.uncategorized_spend).find(
        (c) => c.category_id === categoryId,
      )
    : undefined;

  if (view.data && !entry) {
    return (
      <DialogShell
        title="Category not found"
        description="This category is no longer available. Close this dialog and refresh."
        onClose={onClose}
      />
    );
  }
  const lines = rows.data;
  const share = entry && entry.budget > 0 ? (entry.amount / entry.budget) * 100 : null;

  return (
    <DialogShell title={entry?.name ?? 'Loading…'} description={monthLabel} wide onClose={onClose}>
      {entry && (
        <>
          <div className="category-summary">
            <span className="color-dot" style={{ background: entry.color }} aria-hidden="true" />
            <span className="category-summary__amount amount">{money(entry.amount, base)}</span>
            {lines && <span className="muted">{countOf(lines.length, 'transaction')}</span>}
          </div>
          {share !== null && (
            <div className="category-budget">
              <div className="category-budget__line">
                <span>Budget</span>
                <span>{percent(share)}</span>
              </div>
              <div
                className={share > 100 ? 'share-bar share-bar--over' : 'share-bar'}
                aria-hidden="true"
              >
                <span style={{ width: `${Math.min(share, 100)}%` }} />
              </div>
              <span className="muted">of {money(entry.budget, base)}</span>
            </div>
          )}
          {!lines ? (
            <p className="muted">
              {rows.isError ? 'The transactions could not be read.' : 'Loading…'}
            </p>
          ) : lines.length === 0 ? (
            <p className="muted">No spending recorded in this category.</p>
          ) : (
            <TransactionTable
              lines={lines.map((tx) => ({
                id: tx.id,
                date: shortDate(tx.date),
                title: transactionTitle(tx) || 'Untitled',
                account: tx.account_name,
                // Converted into the base currency for the dashboard's figures.
                amount: money(tx.amount, base),
              }))}
              onChoose={(id) => {
                open.mutate(id);
              }}
            />
          )}
        </>
      )}
    </DialogShell>
  );
}
