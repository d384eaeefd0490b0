import type { CategoryAmount, UncategorizedAmount } from '../../api/records';

/** The id the uncategorised slice goes by; no stored category has it. */
export const UNCATEGORIZED_ID = 'uncategorized';

/**
 * The month's spending as the ring and its legend show it: the top-level categories, then the
 * spending without a category in a neutral colour, so the slices add up to the month's spending.
 */
export function spendSlices(
  categories: readonly CategoryAmount[],
  uncategorized: UncategorizedAmount | null | undefined,
): CategoryAmount[] {
  const slices = [...categories];
  if (uncategorized && uncategorized.amount > 0) {
    slices.push({
      category_id: UNCATEGORIZED_ID,
      name: 'Uncategorized',
      color: 'var(--text-faint)',
      amount: uncategorized.amount,
      budget: 0,
      transactions: uncategorized.transactions,
    });
  }
  return slices;
}
