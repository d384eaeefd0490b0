import { describe, expect, test } from 'vitest';
import type { CategoryAmount } from '../../api/records';
import { UNCATEGORIZED_ID } from '../../format/uncategorized';
import { spendSlices } from './spendSlices';

function category(id: string, name: string, amount: number): CategoryAmount {
  return { category_id: id, name, color: '#123', amount, budget: 0, transactions: [] };
}

describe('spendSlices', () => {
  // A category the user named "Uncategorized" keeps its own id beside the neutral slice.
  const categories = [category('c_food', 'Food', 40), category('c_named', 'Uncategorized', 10)];

  test('the uncategorised spending follows the categories in a neutral colour', () => {
    const slices = spendSlices(categories, { amount: 25.5, transactions: [] });
    expect(slices.map((s) => [s.category_id, s.name])).toEqual([
      ['c_food', 'Food'],
      ['c_named', 'Uncategorized'],
      [UNCATEGORIZED_ID, 'Uncategorized'],
    ]);
    expect(slices[2]?.color).toBe('var(--text-faint)');
    expect(slices[2]?.budget).toBe(0);
    // The ring's total is the month's spending.
    expect(slices.reduce((sum, s) => sum + s.amount, 0)).toBe(75.5);
  });

  test.each([
    ['nothing uncategorised', { amount: 0, transactions: [] }],
    ['an older backend without the field', undefined],
  ])('no slice with %s', (_, uncategorized) => {
    expect(spendSlices(categories, uncategorized).map((s) => s.category_id)).toEqual([
      'c_food',
      'c_named',
    ]);
  });

  test('only uncategorised spending still makes a ring', () => {
    expect(spendSlices([], { amount: 9, transactions: [] })).toHaveLength(1);
  });
});
