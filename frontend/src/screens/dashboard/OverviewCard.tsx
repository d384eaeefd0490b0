import {
  Bar,
  BarChart,
  CartesianGrid,
  Legend,
  Line,
  LineChart,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from 'recharts';
import type { NetWorthPoint, SpendIncomePoint } from '../../api/records';
import {
  CHART_GRID,
  CHART_MARGIN,
  MONTH_AXIS,
  TOOLTIP_STYLE,
  useChartMoney,
} from '../../ui/charts/chartStyle';

interface Props {
  history: readonly NetWorthPoint[];
  spendIncome: readonly SpendIncomePoint[];
  currency: string;
}

/** Twelve months of spending against income, and of net worth. */
export function OverviewCard({ history, spendIncome, currency }: Props) {
  const { moneyAxis, fullAmount } = useChartMoney(currency);
  const empty =
    history.every((p) => p.net === 0) && spendIncome.every((p) => p.spend === 0 && p.income === 0);

  return (
    <section className="card dashboard-card" aria-label="12-month overview">
      <h2 className="card__title">12-month overview</h2>
      {empty ? (
        <p className="muted">
          Nothing to chart yet. Trends will appear here as you add transactions.
        </p>
      ) : (
        <div className="overview-charts">
          <figure className="chart" aria-label="Spend vs income">
            <figcaption className="chart__title">Spend vs income</figcaption>
            <ResponsiveContainer width="100%" height={220}>
              <BarChart data={[...spendIncome]} margin={CHART_MARGIN}>
                <CartesianGrid {...CHART_GRID} />
                <XAxis {...MONTH_AXIS} />
                <YAxis {...moneyAxis} />
                <Tooltip
                  formatter={fullAmount}
                  cursor={{ fill: 'var(--selected)' }}
                  {...TOOLTIP_STYLE}
                />
                <Legend wrapperStyle={{ fontSize: 12 }} />
                <Bar
                  dataKey="spend"
                  name="Spend"
                  fill="var(--negative)"
                  radius={[3, 3, 0, 0]}
                  isAnimationActive={false}
                />
                <Bar
                  dataKey="income"
                  name="Income"
                  fill="var(--positive)"
                  radius={[3, 3, 0, 0]}
                  isAnimationActive={false}
                />
              </BarChart>
            </ResponsiveContainer>
          </figure>
          <figure className="chart" aria-label="Net worth">
            <figcaption className="chart__title">Net worth</figcaption>
            <ResponsiveContainer width="100%" height={220}>
              <LineChart data={[...history]} margin={CHART_MARGIN}>
                <CartesianGrid {...CHART_GRID} />
                <XAxis {...MONTH_AXIS} />
                <YAxis {...moneyAxis} />
                <Tooltip formatter={fullAmount} {...TOOLTIP_STYLE} />
                <Line
                  type="monotone"
                  dataKey="net"
                  name="Net worth"
                  stroke="var(--accent)"
                  strokeWidth={2}
                  dot={false}
                  isAnimationActive={false}
                />
              </LineChart>
            </ResponsiveContainer>
          </figure>
        </div>
      )}
    </section>
  );
}
