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
import { compactMoney } from '../../format/money';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useMoney } from '../../format/useMoney';

interface Props {
  history: readonly NetWorthPoint[];
  currency: string;
}

const AXIS_TICK = { fill: 'var(--text-muted)', fontSize: 12 };

/** Twelve months of combined net worth. */
export function NetWorthChart({ history, currency }: Props) {
  const money = useMoney();
  const { numberFormat } = useDisplayFormats();
  return (
    <figure className="chart" aria-label="Combined net worth over 12 months">
      <ResponsiveContainer width="100%" height={180}>
        <AreaChart data={[...history]} margin={{ top: 8, right: 8, left: 8, bottom: 0 }}>
          <defs>
            <linearGradient id="everyone-net-worth" x1="0" y1="0" x2="0" y2="1">
              <stop offset="0%" stopColor="var(--accent)" stopOpacity={0.35} />
              <stop offset="100%" stopColor="var(--accent)" stopOpacity={0.02} />
            </linearGradient>
          </defs>
          <CartesianGrid vertical={false} stroke="var(--border)" />
          <XAxis dataKey="month" tick={AXIS_TICK} tickLine={false} axisLine={false} />
          <YAxis
            tickFormatter={(value: number) => compactMoney(value, currency, numberFormat)}
            tick={AXIS_TICK}
            tickLine={false}
            axisLine={false}
            width={64}
          />
          <Tooltip
            formatter={(value) => money(Number(value), currency)}
            contentStyle={{ background: 'var(--surface)', border: '1px solid var(--border)' }}
            labelStyle={{ color: 'var(--text)' }}
          />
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
