import type { CategoryAmount, UncategorizedAmount } from '../../api/records';
import {
  UNCATEGORIZED_COLOR,
  UNCATEGORIZED_ID,
  UNCATEGORIZED_NAME,
} from '../../format/uncategorized';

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
      name: UNCATEGORIZED_NAME,
      color: UNCATEGORIZED_COLOR,
      amount: uncategorized.amount,
      budget: 0,
      transactions: uncategorized.transactions,
    });
  }
  return slices;
}
