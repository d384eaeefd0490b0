import type { AccountHeaderDto } from '../../api/records';
import { accountTypeLabel } from '../../format/accountTypes';
import { signedMoney } from '../../format/money';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useMoney } from '../../format/useMoney';
import { countOf } from '../../format/plural';

/** The account's balance, its value in the base currency, and this month's money in and out. */
export function AccountSummary({ header }: { header: AccountHeaderDto }) {
  const { account } = header;
  const money = useMoney();
  const { numberFormat } = useDisplayFormats();
  const foreign = account.currency !== header.base_currency && header.has_rate;
  return (
    <section className="card summary-card account-summary" aria-label="Summary">
      <div className="account-summary__main">
        <span className="badge">{accountTypeLabel(account.type)}</span>
        <p className="summary-card__figure amount">{money(account.balance, account.currency)}</p>
        {foreign && (
          <p className="muted amount">
            ≈ {money(header.balance_in_base, header.base_currency)}
            {header.rate_text && ` @ ${header.rate_text}`}
          </p>
        )}
        <p className="muted">
          Started at {money(account.starting_balance, account.currency)} ·{' '}
          {countOf(header.txn_count, 'transaction')}
        </p>
      </div>
      <dl className="account-summary__flows">
        <div>
          <dt>Inflow this month</dt>
          <dd className="amount">
            {signedMoney(header.inflow_month, account.currency, numberFormat)}
          </dd>
        </div>
        <div>
          <dt>Outflow this month</dt>
          <dd className="amount">{money(Math.abs(header.outflow_month), account.currency)}</dd>
        </div>
      </dl>
    </section>
  );
}
