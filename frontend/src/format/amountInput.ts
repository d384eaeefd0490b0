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

/**
 * Reads a typed amount under the user's number format, with the same rules as the statement
 * import: an optional leading "-", grouping only in whole groups of three, no other signs.
 */
export function parseAmount(text: string, format: NumberFormat): number | null {
  const { group, decimal } = separatorsOf(format);
  let rest = text.trim();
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

  const value = Number(
    `${negative ? '-' : ''}${digits}${fraction === undefined ? '' : `.${fraction}`}`,
  );
  return Number.isFinite(value) ? value : null;
}

function count(text: string, ch: string): number {
  return text.split(ch).length - 1;
}

/**
 * Cleans an amount field's text on every keystroke: keeps digits, one decimal character,
 * grouping before it and (if allowed) a leading minus, and caps the decimals. Users often type
 * the other mark as the decimal one (12,5 under 1,234.56), which is taken as meant.
 */
export function filterAmountTyping(
  text: string,
  format: NumberFormat,
  maxDecimals: number,
  allowNegative: boolean,
): string {
  const { group, decimal } = separatorsOf(format);
  const other = decimal === '.' ? ',' : '.';
  let input = text;
  if (!input.includes(decimal) && group !== other && count(input, other) === 1) {
    input = input.replace(other, decimal);
  }
  if ((group === '.' || group === ',') && !input.includes(decimal) && count(input, group) === 1) {
    const after = input.slice(input.indexOf(group) + 1);
    if (!/^[0-9]{3}$/.test(after)) input = input.replace(group, decimal);
  }

  const sign = allowNegative && input.startsWith('-') ? '-' : '';
  let integer = '';
  let fraction = '';
  let seenDecimal = false;
  for (const ch of input) {
    const isDigit = ch >= '0' && ch <= '9';
    if (!seenDecimal) {
      if (isDigit || ch === group) integer += ch;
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
