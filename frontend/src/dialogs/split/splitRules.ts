import type { SplitPart as SplitPartInput } from '../../api/inputs';
import type { TransactionWithMeta } from '../../api/records';
import { amountForEditing, parseAmount } from '../../format/amountInput';
import type { NumberFormat } from '../../format/numberFormat';
import { plainNumber } from '../../format/plainNumber';

export interface SplitPart {
  /** Stable across removals, for the list's keys. */
  key: number;
  /** Typed in the transaction's direction: 80 is 80 of an expense, -20 a refund within it. */
  amountText: string;
  description: string;
  categoryId: string | null;
}

/** Parts have cents, whatever the account's currency. */
export const PART_DECIMALS = 2;

/** Half away from zero, so -0.005 and 0.005 round alike. */
export function roundCents(value: number): number {
  return (Math.sign(value) * Math.round(Math.abs(value) * 100)) / 100 + 0;
}

/**
 * Parts are typed in the direction of the transaction they divide (80 and 40 of a 120 expense)
 * and stored with the transaction's sign (-80 and -40): the factor between the two.
 */
export function splitDirection(total: number): 1 | -1 {
  return total < 0 ? -1 : 1;
}

function typed(part: SplitPart, format: NumberFormat): number | null {
  return parseAmount(part.amountText, format, PART_DECIMALS);
}

function partText(value: number, format: NumberFormat): string {
  return plainNumber(value, format, { decimals: PART_DECIMALS, grouping: false });
}

/** The existing parts, or the whole amount beside an empty part, in the transaction's direction. */
export function initialParts(tx: TransactionWithMeta, format: NumberFormat): SplitPart[] {
  const direction = splitDirection(tx.amount);
  const existing = tx.splits;
  if (existing.length > 0) {
    return existing.map((part, key) => ({
      key,
      amountText: partText(part.amount * direction, format),
      description: part.description,
      categoryId: part.category_id,
    }));
  }
  return [
    {
      key: 0,
      amountText: partText(tx.amount * direction, format),
      description: '',
      categoryId: null,
    },
    { key: 1, amountText: '', description: '', categoryId: null },
  ];
}

/**
 * What is left to allocate in the transaction's direction, in cents: its size less the typed
 * parts (unreadable parts count 0). Below 0 the parts add up to more than the transaction.
 */
export function remainder(
  total: number,
  parts: readonly SplitPart[],
  format: NumberFormat,
): number {
  const allocated = parts.reduce((sum, part) => sum + (typed(part, format) ?? 0), 0);
  return roundCents(total * splitDirection(total) - allocated);
}

/** The remainder as shown: its size with two decimals and no grouping. */
export function remainderFigure(rest: number, format: NumberFormat): string {
  return plainNumber(Math.abs(rest), format, { decimals: PART_DECIMALS, grouping: false });
}

export function remainderText(rest: number, format: NumberFormat): string {
  if (rest === 0) return 'Fully allocated';
  return `${remainderFigure(rest, format)} ${rest > 0 ? 'remaining' : 'over'}`;
}

/** The part's typed amount with the remainder added (taken off when the parts are over). */
export function withRemainder(part: SplitPart, rest: number, format: NumberFormat): string {
  const current = typed(part, format) ?? 0;
  return amountForEditing(roundCents(current + rest), format, PART_DECIMALS);
}

export function isValidSplit(total: number, parts: readonly SplitPart[], format: NumberFormat) {
  if (parts.length < 2) return false;
  const amounts = parts.map((part) => typed(part, format));
  if (amounts.some((amount) => amount === null || amount === 0)) return false;
  return remainder(total, parts, format) === 0;
}

/** The parts as stored: with the transaction's sign. */
export function partInputs(
  total: number,
  parts: readonly SplitPart[],
  format: NumberFormat,
): SplitPartInput[] {
  const direction = splitDirection(total);
  return parts.map((part) => ({
    amount: (typed(part, format) ?? 0) * direction + 0,
    ...(part.categoryId ? { category_id: part.categoryId } : {}),
    description: part.description,
  }));
}
