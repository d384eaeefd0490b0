import type { Account, TransactionWithMeta } from '../../api/records';
import { shortDate } from '../../format/dates';
import { signedMoney } from '../../format/money';
import { transactionTitle } from '../../format/text';
import { useDisplayFormats } from '../../format/useDisplayFormats';

interface Props {
  transactions: readonly TransactionWithMeta[];
  accounts: readonly Account[];
  /** For a line whose account is not in the list. */
  baseCurrency: string;
}

/** The profile's latest lines, each in its own account's currency. */
export function RecentActivityCard({ transactions, accounts, baseCurrency }: Props) {
  const { numberFormat } = useDisplayFormats();
  const currencyOf = (id: string) => accounts.find((a) => a.id === id)?.currency ?? baseCurrency;
  return (
    <section className="card dashboard-card" aria-label="Recent activity">
      <h2 className="card__title">Recent activity</h2>
      {transactions.length === 0 ? (
        <p className="muted">No transactions yet. Your latest activity will show up here.</p>
      ) : (
        <ul className="recent-list">
          {transactions.map((tx) => (
            <li key={tx.id} className="recent-list__line">
              <span
                className="color-dot"
                style={{ background: tx.category_color || 'var(--text-faint)' }}
                aria-hidden="true"
              />
              <span className="muted recent-list__date">{shortDate(tx.date)}</span>
              <span className="recent-list__title">
                {tx.kind === 'adjustment' && <span className="badge">Adjustment</span>}
                <span className="recent-list__text" title={transactionTitle(tx)}>
                  {transactionTitle(tx)}
                </span>
              </span>
              <span className="muted recent-list__account" title={tx.account_name}>
                {tx.account_name}
              </span>
              <span className={tx.amount > 0 ? 'amount positive' : 'amount'}>
                {signedMoney(tx.amount, currencyOf(tx.account_id), numberFormat)}
              </span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
