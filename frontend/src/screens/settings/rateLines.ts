import type { FxStatus } from '../../api/records';
import type { NumberFormat } from '../../format/numberFormat';
import { plainNumber } from '../../format/plainNumber';
import { rateFigureDecimals } from '../../format/rates';
import { isCrypto } from '../../format/currencies';

/** "1 `from` = `figure` `to`"; the figure is null while the rate is unknown. */
export interface RateDirection {
  from: string;
  to: string;
  figure: number | null;
}

/** Below this, a currency reads better the other way round: 1 USD = 151.20 JPY, not 0.0066. */
const INVERT_BELOW = 0.1;

/** How a currency's rate is shown at first; `value` is one unit of it in the base currency. */
export function defaultDirection(
  code: string,
  base: string,
  value: number | undefined,
): RateDirection {
  if (value === undefined || !(value > 0)) return { from: code, to: base, figure: null };
  if (value < INVERT_BELOW) return { from: base, to: code, figure: 1 / value };
  return { from: code, to: base, figure: value };
}

/** The swap button's other reading of the same rate. */
export function swapped({ from, to, figure }: RateDirection): RateDirection {
  return { from: to, to: from, figure: figure === null ? null : 1 / figure };
}

/** The figure with the decimals its size needs, or "…" while unknown. */
export function rateFigureText(figure: number | null, format: NumberFormat): string {
  if (figure === null) return '…';
  return plainNumber(figure, format, { decimals: rateFigureDecimals(figure) });
}

/** The currencies with a rate line, crypto first, each group alphabetical. */
export function convertibleCodes(status: FxStatus): string[] {
  const missing = new Set(status.missing);
  return status.in_use
    .filter((code) => !missing.has(code))
    .sort((a, b) => {
      const crypto = Number(isCrypto(b)) - Number(isCrypto(a));
      return crypto !== 0 ? crypto : a < b ? -1 : a > b ? 1 : 0;
    });
}

const DAY_MS = 24 * 60 * 60 * 1000;

function dayNumber(iso: string): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  if (!match) return null;
  return Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3])) / DAY_MS;
}

/** Calendar days from the rates' date to today, when that is more than a week; else null. */
export function staleDays(ratesDate: string, today: string): number | null {
  const from = dayNumber(ratesDate);
  const to = dayNumber(today);
  if (from === null || to === null) return null;
  const days = to - from;
  return days > 7 ? days : null;
}
