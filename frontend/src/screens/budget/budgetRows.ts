import type { BudgetRow } from '../../api/records';
import { parseAmount } from '../../format/amountInput';
import type { NumberFormat } from '../../format/numberFormat';

export interface TableLine {
  row: BudgetRow;
  /** Rows below it in the tree follow it: it can collapse. */
  hasChildren: boolean;
}

/**
 * The lines shown, in the order received (depth first): a collapsed row hides every row below
 * it, which are the following rows deeper than it.
 */
export function visibleLines(
  rows: readonly BudgetRow[],
  collapsed: ReadonlySet<string>,
): TableLine[] {
  const lines: TableLine[] = [];
  let hiddenBelow: number | null = null;
  rows.forEach((row, index) => {
    if (hiddenBelow !== null && row.depth > hiddenBelow) return;
    hiddenBelow = collapsed.has(row.row_id) ? row.depth : null;
    const next = rows[index + 1];
    lines.push({ row, hasChildren: next !== undefined && next.depth > row.depth });
  });
  return lines;
}

/** Spent as a share of the budget in percent; 0 without a budget. */
export function usedShare(spent: number, budget: number): number {
  return budget > 0 ? (spent / budget) * 100 : 0;
}

function roundTo(value: number, decimals: number): number {
  const factor = 10 ** decimals;
  return Math.round(value * factor) / factor;
}

/**
 * What an inline budget field sends when it is left: the typed amount when it reads as one and
 * differs from the stored budget, otherwise nothing.
 */
export function budgetToSend(
  text: string,
  format: NumberFormat,
  budget: number,
  decimals: number,
): number | null {
  const value = parseAmount(text, format, decimals);
  if (value === null) return null;
  return roundTo(value, decimals) === roundTo(budget, decimals) ? null : value;
}
