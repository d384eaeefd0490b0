import { separatorsOf, type NumberFormat } from './numberFormat';
import { plainNumber } from './plainNumber';

/** Integer digits with optional grouping: first group 1-3 digits, later groups exactly 3. */
function stripGrouping(integer: string, group: string): string | null {
  if (integer === '') return null;
  if (!integer.includes(group)) return /^[0-9]+$/.test(integer) ? integer : null;
  const groups = integer.split(group);
  const valid = groups.every((g, i) => (i === 0 ? /^[0-9]{1,3}$/ : /^[0-9]{3}$/).test(g));
  return valid ? groups.join('') : null;
}

function count(text: string, ch: string): number {
  return text.split(ch).length - 1;
}

/** The mark people type for the decimal under the other convention: "," under a "." decimal. */
function otherMarkOf(decimal: string): string {
  return decimal === '.' ? ',' : '.';
}

/**
 * Settles what the other mark was meant as, once the whole amount is there. Users often type it
 * as the decimal one (12,5 under 1,234.56): alone, with no decimal mark, it is the decimal unless
 * exactly three digits follow it (1,234 is grouping). Otherwise it is grouping, as it reads in
 * the other convention. Deciding this while the amount is still being typed would take the comma
 * of 1,2 (on its way to 1,234.56) for the decimal.
 */
function resolveOtherMark(text: string, format: NumberFormat): string {
  const { group, decimal } = separatorsOf(format);
  const other = otherMarkOf(decimal);
  if (!text.includes(other)) return text;
  if (!text.includes(decimal) && count(text, other) === 1) {
    const after = text.slice(text.indexOf(other) + 1);
    if (!/^[0-9]{3}$/.test(after)) return text.replace(other, decimal);
  }
  return text.replaceAll(other, group);
}

/**
 * Reads a typed amount under the user's number format, with the same rules as the statement
 * import: an optional leading "-", grouping only in whole groups of three, no other signs. The
 * other convention's mark is read as `resolveOtherMark` settles it. With `maxDecimals`, an
 * amount with more decimals than that is not read (12,5 is no amount of yen).
 */
export function parseAmount(
  text: string,
  format: NumberFormat,
  maxDecimals = Number.POSITIVE_INFINITY,
): number | null {
  const { group, decimal } = separatorsOf(format);
  let rest = resolveOtherMark(text.trim(), format);
  if (rest === '') return null;
  const negative = rest.startsWith('-');
  if (negative) rest = rest.slice(1);
  if (rest === '') return null;

  const parts = rest.split(decimal);
  if (parts.length > 2) return null;
  const [integerPart = '', fraction] = parts;
  const digits = stripGrouping(integerPart, group);
  if (digits === null) return null;
  if (fraction !== undefined && !/^[0-9]+$/.test(fraction)) return null;
  if (fraction !== undefined && fraction.length > maxDecimals) return null;

  const value = Number(
    `${negative ? '-' : ''}${digits}${fraction === undefined ? '' : `.${fraction}`}`,
  );
  return Number.isFinite(value) ? value : null;
}

/**
 * Cleans an amount field's text on every keystroke: keeps digits, grouping, the other
 * convention's mark and one decimal mark, (if allowed) a leading minus, and caps the decimals.
 * The other mark is kept as typed: what it means is settled only when the amount is read.
 */
export function filterAmountTyping(
  text: string,
  format: NumberFormat,
  maxDecimals: number,
  allowNegative: boolean,
): string {
  const { group, decimal } = separatorsOf(format);
  const other = otherMarkOf(decimal);
  const sign = allowNegative && text.startsWith('-') ? '-' : '';
  let integer = '';
  let fraction = '';
  let seenDecimal = false;
  for (const ch of text) {
    const isDigit = ch >= '0' && ch <= '9';
    if (!seenDecimal) {
      if (isDigit || ch === group || ch === other) integer += ch;
      else if (ch === decimal) seenDecimal = true;
    } else if (isDigit && fraction.length < maxDecimals) {
      fraction += ch;
    }
  }
  return sign + integer + (seenDecimal ? decimal + fraction : '');
}

/** The value as an amount field shows it after editing: no grouping, no trailing zeros. */
export function amountForEditing(value: number, format: NumberFormat, decimals: number): string {
  const { decimal } = separatorsOf(format);
  const text = plainNumber(value, format, { decimals, grouping: false });
  if (!text.includes(decimal)) return text;
  return text.replace(/0+$/, '').replace(new RegExp(`\\${decimal}$`), '');
}

export function amountPlaceholder(format: NumberFormat, decimals: number): string {
  return decimals > 0 ? `0${separatorsOf(format).decimal}${'0'.repeat(decimals)}` : '0';
}
