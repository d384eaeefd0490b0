import type { ImportSummary } from '../../api/records';
import { shortDate } from '../../format/dates';
import { signedMoney } from '../../format/money';
import { countOf } from '../../format/plural';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useHorizontalOverflow } from '../../ui/useHorizontalOverflow';
import { ImportTotals } from './ImportTotals';
import type { PreviewRow, SourceColumn } from './storedRows';

interface Props {
  /** The statement's first lines, as they would be stored. */
  rows: readonly PreviewRow[];
  /** How many of them the table shows. */
  shown: number;
  /** The account's currency, which every amount is stored in. */
  currency: string;
  summary: ImportSummary;
  /** The file's own columns, shown beside what is stored; formats without cells leave it out. */
  sourceColumns?: readonly SourceColumn[];
  caption?: string;
}

function amountTone(amount: number): string {
  if (amount > 0) return 'positive';
  return amount < 0 ? 'negative' : 'muted';
}

/**
 * What an import stores: the totals of money in and out over the statement, then its first
 * lines as stored (date, description, party, signed amount) beside the file's own cells. The
 * table scrolls sideways rather than cutting columns off.
 */
export function StoredRowsPreview({
  rows,
  shown,
  currency,
  summary,
  sourceColumns = [],
  caption,
}: Props) {
  const { numberFormat } = useDisplayFormats();
  const [scrollRef, overflow] = useHorizontalOverflow<HTMLDivElement>();
  const lines = rows.slice(0, shown);
  const frameClass = [
    'import-preview__frame',
    overflow.left ? 'import-preview__frame--more-left' : '',
    overflow.right ? 'import-preview__frame--more-right' : '',
  ]
    .join(' ')
    .trim();
  return (
    <>
      <ImportTotals summary={summary} currency={currency} />
      <div className="card import-preview">
        <p className="muted import-preview__count">
          {lines.length} of {countOf(rows.length, 'row')} shown
        </p>
        <div className={frameClass}>
          <div
            ref={scrollRef}
            className="import-preview__scroll"
            tabIndex={0}
            role="region"
            aria-label="Preview rows"
          >
            <table className="table import-preview__table" aria-label="Preview">
              <thead>
                <tr>
                  <th colSpan={4} scope="colgroup" className="import-preview__group">
                    Will be stored
                  </th>
                  {sourceColumns.length > 0 && (
                    <th
                      colSpan={sourceColumns.length}
                      scope="colgroup"
                      className="import-preview__group import-preview__source-start"
                    >
                      In the file
                    </th>
                  )}
                </tr>
                <tr>
                  <th>Date</th>
                  <th>Description</th>
                  <th>Party</th>
                  <th className="table__amount">Amount</th>
                  {sourceColumns.map((column, index) => (
                    <th
                      key={index}
                      className={index === 0 ? 'import-preview__source-start' : undefined}
                    >
                      <span className="import-preview__heading">{column.heading}</span>
                      {column.field && (
                        <span className="import-preview__field">{column.field}</span>
                      )}
                    </th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {lines.map((row, rowIndex) => {
                  const failed = row.error !== undefined;
                  const rowClass = failed
                    ? 'import-preview__row--failed'
                    : row.duplicate
                      ? 'import-preview__row--duplicate'
                      : undefined;
                  return (
                    <tr key={rowIndex} className={rowClass} title={row.error}>
                      {row.stored ? (
                        <>
                          <td>{shortDate(row.stored.date)}</td>
                          <td className="import-preview__description">
                            {row.stored.description}
                            {row.duplicate && <span className="badge">Already imported</span>}
                          </td>
                          <td>{row.stored.party ?? '—'}</td>
                          <td className={`table__amount amount ${amountTone(row.stored.amount)}`}>
                            {signedMoney(row.stored.amount, currency, numberFormat)}
                          </td>
                        </>
                      ) : (
                        <td colSpan={4} className={failed ? 'negative' : 'muted'}>
                          {failed ? row.error : 'Blank line, passed over'}
                        </td>
                      )}
                      {sourceColumns.map((column, index) => (
                        <td
                          key={index}
                          className={
                            [
                              index === 0 ? 'import-preview__source-start' : '',
                              column.field ? 'import-preview__cell--mapped' : '',
                            ]
                              .join(' ')
                              .trim() || undefined
                          }
                        >
                          {row.cells?.[index] ?? ''}
                        </td>
                      ))}
                    </tr>
                  );
                })}
              </tbody>
            </table>
          </div>
        </div>
        {caption && <p className="muted import-preview__caption">{caption}</p>}
      </div>
    </>
  );
}
