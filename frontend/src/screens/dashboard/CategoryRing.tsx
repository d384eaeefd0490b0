import { Pie, PieChart, ResponsiveContainer, Tooltip } from 'recharts';
import type { CategoryAmount } from '../../api/records';
import { useMoney } from '../../format/useMoney';
import { TOOLTIP_STYLE } from '../../ui/charts/chartStyle';

interface Props {
  categories: readonly CategoryAmount[];
  currency: string;
}

/** The ring of the month's categories in their colours; hovering names one. */
export function CategoryRing({ categories, currency }: Props) {
  const money = useMoney();
  return (
    <ResponsiveContainer width="100%" height="100%">
      <PieChart>
        <Pie
          data={categories.map((c) => ({ name: c.name, value: c.amount, fill: c.color }))}
          dataKey="value"
          nameKey="name"
          innerRadius="68%"
          outerRadius="100%"
          paddingAngle={categories.length > 1 ? 1 : 0}
          stroke="none"
          isAnimationActive={false}
        />
        <Tooltip
          formatter={(value) => money(Number(value), currency)}
          {...TOOLTIP_STYLE}
          itemStyle={{ color: 'var(--text)' }}
        />
      </PieChart>
    </ResponsiveContainer>
  );
}
