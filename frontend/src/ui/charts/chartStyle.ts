import { compactMoney } from '../../format/money';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useMoney } from '../../format/useMoney';

/** The look every chart shares: theme colours, small muted ticks, no axis lines. */
export const CHART_MARGIN = { top: 8, right: 8, left: 8, bottom: 0 };

export const CHART_GRID = { vertical: false, stroke: 'var(--border)' };

const AXIS_TICK = { fill: 'var(--text-muted)', fontSize: 12 };

/** The month axis under a chart of monthly points. */
export const MONTH_AXIS = { dataKey: 'month', tick: AXIS_TICK, tickLine: false, axisLine: false };

export const TOOLTIP_STYLE = {
  contentStyle: { background: 'var(--surface)', border: '1px solid var(--border)' },
  labelStyle: { color: 'var(--text)' },
};

/**
 * The money axis and tooltip of a chart in one currency: short amounts on the axis ("€1.2k"),
 * full ones in the tooltip, both in the user's number format.
 */
export function useChartMoney(currency: string) {
  const money = useMoney();
  const { numberFormat } = useDisplayFormats();
  return {
    moneyAxis: {
      tickFormatter: (value: number) => compactMoney(value, currency, numberFormat),
      tick: AXIS_TICK,
      tickLine: false,
      axisLine: false,
      width: 64,
    },
    fullAmount: (value: unknown) => money(Number(value), currency),
  };
}
