import {
  Area,
  AreaChart,
  CartesianGrid,
  ResponsiveContainer,
  Tooltip,
  XAxis,
  YAxis,
} from 'recharts';
import type { NetWorthPoint } from '../../api/records';
import {
  CHART_GRID,
  CHART_MARGIN,
  MONTH_AXIS,
  TOOLTIP_STYLE,
  useChartMoney,
} from '../../ui/charts/chartStyle';

interface Props {
  history: readonly NetWorthPoint[];
  currency: string;
}

/** Twelve months of combined net worth. */
export function NetWorthChart({ history, currency }: Props) {
  const { moneyAxis, fullAmount } = useChartMoney(currency);
  return (
    <figure className="chart" aria-label="Combined net worth over 12 months">
      <ResponsiveContainer width="100%" height={180}>
        <AreaChart data={[...history]} margin={CHART_MARGIN}>
          <defs>
            <linearGradient id="everyone-net-worth" x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" stopColor="var(--accent)" stopOpacity={0.35} />
              <stop offset="100%" stopColor="var(--accent)" stopOpacity={0.02} />
            </linearGradient>
          </defs>
          <CartesianGrid {...CHART_GRID} />
          <XAxis {...MONTH_AXIS} />
          <YAxis {...moneyAxis} />
          <Tooltip formatter={fullAmount} {...TOOLTIP_STYLE} />
          <Area
            type="monotone"
            dataKey="net"
            name="Net worth"
            stroke="var(--accent)"
            strokeWidth={2}
            fill="url(#everyone-net-worth)"
            isAnimationActive={false}
          />
        </AreaChart>
      </ResponsiveContainer>
    </figure>
  );
}
