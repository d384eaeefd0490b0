import type { ImportSummary } from '../../api/records';
import { money, signedMoney } from '../../format/money';
import { countOf } from '../../format/plural';
import { useDisplayFormats } from '../../format/useDisplayFormats';

interface Props {
  summary: ImportSummary;
  currency: string;
}

/** How many lines bring money in and take it out, and how much, over the whole statement. */
export function ImportTotals({ summary, currency }: Props) {
  const { numberFormat } = useDisplayFormats();
  const totals = [
    {
      label: 'Money in',
      count: summary.money_in_count,
      total: summary.money_in_total,
      tone: 'positive',
    },
    {
      label: 'Money out',
      count: summary.money_out_count,
      total: summary.money_out_total,
      tone: 'negative',
    },
  ];
  return (
    <dl className="import-totals">
      {totals.map(({ label, count, total, tone }) => (
        <div key={label} className="import-totals__item">
          <dt className="import-totals__label">{label}</dt>
          <dd className={`import-totals__total amount ${count > 0 ? tone : 'muted'}`}>
            {count > 0
              ? signedMoney(total, currency, numberFormat)
              : money(0, currency, numberFormat)}
          </dd>
          <dd className="import-totals__count muted">{countOf(count, 'row')}</dd>
        </div>
      ))}
    </dl>
  );
}
