import { currencyDecimals } from './currencies';
import { separatorsOf, type NumberFormat, type Separators } from './numberFormat';
import { plainNumber } from './plainNumber';

const formatters = new Map<string, Intl.NumberFormat>();

function cached(key: string, make: () => Intl.NumberFormat): Intl.NumberFormat {
  let formatter = formatters.get(key);
  if (!formatter) {
    formatter = make();
    formatters.set(key, formatter);
  }
  return formatter;
}

/** Intl only knows ISO-shaped codes; tickers such as USDT or AVAX are written out by hand. */
function isIsoShaped(upper: string): boolean {
  return /^[A-Z]{3}$/.test(upper);
}

/** en-US output with its "," and "." swapped for the user's separators (symbols untouched). */
function localise(formatter: Intl.NumberFormat, value: number, separators: Separators): string {
  return formatter
    .formatToParts(value)
    .map((part) => {
      if (part.type === 'group') return separators.group;
      if (part.type === 'decimal') return separators.decimal;
      return part.value;
    })
    .join('');
}

export function money(value: number, currency: string, format: NumberFormat): string {
  const code = currency.toUpperCase();
  const decimals = currencyDecimals(code);
  // Adding 0 turns -0 into 0, so a computed zero never shows as "-$0.00".
  const amount = value + 0;
  if (!isIsoShaped(code)) {
    return `${plainNumber(amount, format, { decimals, trim: true })} ${code}`;
  }
  const formatter = cached(
    `money:${code}`,
    () =>
      new Intl.NumberFormat('en-US', {
        style: 'currency',
        currency: code,
        minimumFractionDigits: 2,
        maximumFractionDigits: decimals,
      }),
  );
  return localise(formatter, amount, separatorsOf(format));
}

/** Short figures for chart axes ($1.2K, $3M). */
export function compactMoney(value: number, currency: string, format: NumberFormat): string {
  const code = currency.toUpperCase();
  const separators = separatorsOf(format);
  const amount = value + 0;
  if (!isIsoShaped(code)) {
    const formatter = cached(
      'compact',
      () => new Intl.NumberFormat('en-US', { notation: 'compact', maximumFractionDigits: 1 }),
    );
    return `${localise(formatter, amount, separators)} ${code}`;
  }
  const formatter = cached(
    `compact:${code}`,
    () =>
      new Intl.NumberFormat('en-US', {
        style: 'currency',
        currency: code,
        notation: 'compact',
        // Currency style would otherwise force a fraction digit ($3.0M instead of $3M).
        minimumFractionDigits: 0,
        maximumFractionDigits: 1,
      }),
  );
  return localise(formatter, amount, separators);
}

const MINUS_SIGN = '\u2212';

/** Money with an explicit sign: "+" from zero up, a true minus sign (U+2212) below. */
export function signedMoney(value: number, currency: string, format: NumberFormat): string {
  const sign = value >= 0 ? '+' : MINUS_SIGN;
  return sign + money(Math.abs(value), currency, format).replace('-', '');
}
