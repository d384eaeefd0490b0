import type { ReportDto } from '../../api/records';
import { useMoney } from '../../format/useMoney';
import type { ReportLine } from './reportTree';

interface Props {
  report: ReportDto;
  lines: readonly ReportLine[];
}

/** Income, spend and net per category as the category tree, with the totals under it. */
export function ReportTable({ report, lines }: Props) {
  const money = useMoney();
  const currency = report.currency;
  const orDash = (value: number) => (value === 0 ? '—' : money(value, currency));
  return (
    <table className="table report-table">
      <thead>
        <tr>
          <th scope="col">Category</th>
          <th scope="col" className="table__amount">
            Income
          </th>
          <th scope="col" className="table__amount">
            Spend
          </th>
          <th scope="col" className="table__amount">
            Net
          </th>
        </tr>
      </thead>
      <tbody>
        {lines.map((line) => (
          <tr key={line.category.id}>
            <th scope="row" style={{ paddingLeft: `${0.5 + line.depth * 1.25}rem` }}>
              <span
                className="color-dot"
                style={{ background: line.category.color }}
                aria-hidden="true"
              />
              {line.category.name}
            </th>
            <td className={`table__amount amount${line.income > 0 ? ' positive' : ''}`}>
              {orDash(line.income)}
            </td>
            <td className="table__amount amount">{orDash(line.spend)}</td>
            <td className={`table__amount amount${line.net < 0 ? ' negative' : ''}`}>
              {money(line.net, currency)}
            </td>
          </tr>
        ))}
      </tbody>
      <tfoot>
        <tr className="report-table__total">
          <th scope="row">Total</th>
          <td className="table__amount amount">{money(report.total_income, currency)}</td>
          <td className="table__amount amount">{money(report.total_spend, currency)}</td>
          <td className={`table__amount amount${report.net < 0 ? ' negative' : ''}`}>
            {money(report.net, currency)}
          </td>
        </tr>
      </tfoot>
    </table>
  );
}
