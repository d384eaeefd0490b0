import type { SplitPartInput } from '../../api/inputs';
import type { TransactionWithMeta } from '../../api/records';
import { amountForEditing, parseAmount } from '../../format/amountInput';
import type { NumberFormat } from '../../format/numberFormat';
import { plainNumber } from '../../format/plainNumber';

export interface SplitPart {
  /** Stable across removals, for the list's keys. */
  key: number;
  amountText: string;
  description: string;
  categoryId: string | null;
}

/** Half away from zero, so -0.005 and 0.005 round alike. */
export function roundCents(value: number): number {
  return (Math.sign(value) * Math.round(Math.abs(value) * 100)) / 100 + 0;
}

function partText(value: number, format: NumberFormat): string {
  return plainNumber(value, format, { decimals: 2, grouping: false });
}

/** The existing parts, or the whole amount beside an empty part. */
export function initialParts(tx: TransactionWithMeta, format: NumberFormat): SplitPart[] {
  const existing = tx.splits ?? [];
  if (existing.length > 0) {
    return existing.map((part, key) => ({
      key,
      amountText: partText(part.amount, format),
      description: part.description,
      categoryId: part.category_id,
    }));
  }
  return [
    { key: 0, amountText: partText(tx.amount, format), description: '', categoryId: null },
    { key: 1, amountText: '', description: '', categoryId: null },
  ];
}

/** What is left to allocate: the total less the parts (unreadable parts count 0), in cents. */
export function remainder(
  total: number,
  parts: readonly SplitPart[],
  format: NumberFormat,
): number {
  const allocated = parts.reduce(
    (sum, part) => sum + (parseAmount(part.amountText, format) ?? 0),
    0,
  );
  return roundCents(total - allocated);
}

/** The remainder as shown: its size with two decimals and no grouping. */
export function remainderFigure(rest: number, format: NumberFormat): string {
  return plainNumber(Math.abs(rest), format, { decimals: 2, grouping: false });
}

export function remainderText(rest: number, format: NumberFormat): string {
  return rest === 0 ? 'Fully allocated' : `${remainderFigure(rest, format)} remaining`;
}

/** The part's amount with the signed remainder added. */
export function withRemainder(part: SplitPart, rest: number, format: NumberFormat): string {
  const current = parseAmount(part.amountText, format) ?? 0;
  return amountForEditing(roundCents(current + rest), format, 2);
}

export function isValidSplit(total: number, parts: readonly SplitPart[], format: NumberFormat) {
  if (parts.length < 2) return false;
  const amounts = parts.map((part) => parseAmount(part.amountText, format));
  if (amounts.some((amount) => amount === null || amount === 0)) return false;
  return remainder(total, parts, format) === 0;
}

export function partInputs(parts: readonly SplitPart[], format: NumberFormat): SplitPartInput[] {
  return parts.map((part) => ({
    amount: parseAmount(part.amountText, format) ?? 0,
    ...(part.categoryId ? { category_id: part.categoryId } : {}),
    description: part.description,
  }));
}
