import { separatorsOf, type NumberFormat } from './numberFormat';

export interface PlainNumberOptions {
  decimals?: number;
  grouping?: boolean;
  /** Drop trailing fraction zeros, keeping at least two fraction digits. */
  trim?: boolean;
}

const fixedFormatters = new Map<number, Intl.NumberFormat>();

/**
 * Fixed-point digits of |value|, rounded half away from zero. Intl rounds the shortest decimal
 * form of the double (1.005 → 1.01, like the money figures beside it) and never switches to
 * exponent notation, unlike toFixed.
 */
function fixedDigits(value: number, decimals: number): string {
  let formatter = fixedFormatters.get(decimals);
  if (!formatter) {
    formatter = new Intl.NumberFormat('en-US', {
      useGrouping: false,
      minimumFractionDigits: decimals,
      maximumFractionDigits: decimals,
    });
    fixedFormatters.set(decimals, formatter);
  }
  return formatter.format(Math.abs(value));
}

export function groupDigits(digits: string, group: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/g, group);
}

export function plainNumber(
  value: number,
  format: NumberFormat,
  { decimals = 2, grouping = true, trim = false }: PlainNumberOptions = {},
): string {
  const { group, decimal } = separatorsOf(format);
  const [integer = '0', rawFraction = ''] = fixedDigits(value, decimals).split('.');
  let fraction = rawFraction;
  if (trim) {
    while (fraction.length > 2 && fraction.endsWith('0')) fraction = fraction.slice(0, -1);
  }
  const sign = value < 0 ? '-' : '';
  const whole = grouping ? groupDigits(integer, group) : integer;
  return sign + whole + (fraction ? decimal + fraction : '');
}
