import { describe, expect, test } from 'vitest';
import type { BudgetRow } from '../../api/records';
import { budgetToSend, usedShare, visibleLines } from './budgetRows';

function row(id: string, depth: number): BudgetRow {
  return {
    row_id: id,
    category_id: id,
    name: id,
    color: '#000',
    depth,
    parent_id: null,
    kind: 'category',
    editable: true,
    budget: 0,
    recurring: 0,
    spent: 0,
    remaining: 0,
  };
}

// Food › (Groceries › Bakery, Restaurants), Rent, Transport › Fuel
const ROWS = [
  row('food', 0),
  row('groceries', 1),
  row('bakery', 2),
  row('restaurants', 1),
  row('rent', 0),
  row('transport', 0),
  row('fuel', 1),
];

describe('collapsing the budget table', () => {
  test.each([
    {
      collapsed: [],
      shown: ['food', 'groceries', 'bakery', 'restaurants', 'rent', 'transport', 'fuel'],
    },
    { collapsed: ['food'], shown: ['food', 'rent', 'transport', 'fuel'] },
    {
      collapsed: ['groceries'],
      shown: ['food', 'groceries', 'restaurants', 'rent', 'transport', 'fuel'],
    },
    {
      collapsed: ['transport'],
      shown: ['food', 'groceries', 'bakery', 'restaurants', 'rent', 'transport'],
    },
    // A collapsed row inside a collapsed one stays hidden with it.
    { collapsed: ['food', 'groceries'], shown: ['food', 'rent', 'transport', 'fuel'] },
    // A leaf marked collapsed hides nothing.
    {
      collapsed: ['rent'],
      shown: ['food', 'groceries', 'bakery', 'restaurants', 'rent', 'transport', 'fuel'],
    },
  ])('collapsed $collapsed', ({ collapsed, shown }) => {
    const lines = visibleLines(ROWS, new Set(collapsed));
    expect(lines.map((line) => line.row.row_id)).toEqual(shown);
  });

  test('only rows with rows below them can collapse', () => {
    const parents = visibleLines(ROWS, new Set())
      .filter((line) => line.hasChildren)
      .map((line) => line.row.row_id);
    expect(parents).toEqual(['food', 'groceries', 'transport']);
  });
});

describe('an inline budget field sends', () => {
  test.each([
    { text: '12,5', format: 'DOT_COMMA' as const, budget: 0, sent: 12.5 },
    { text: '1.234,5', format: 'DOT_COMMA' as const, budget: 0, sent: 1234.5 },
    { text: '12.5', format: 'COMMA_DOT' as const, budget: 0, sent: 12.5 },
    // Unchanged, also when typed with trailing zeros: nothing.
    { text: '12,5', format: 'DOT_COMMA' as const, budget: 12.5, sent: null },
    { text: '12,50', format: 'DOT_COMMA' as const, budget: 12.5, sent: null },
    { text: '0', format: 'COMMA_DOT' as const, budget: 0, sent: null },
    // Not a number: nothing.
    { text: '', format: 'COMMA_DOT' as const, budget: 40, sent: null },
    { text: '1,2,3', format: 'DOT_COMMA' as const, budget: 40, sent: null },
    { text: '0', format: 'COMMA_DOT' as const, budget: 40, sent: 0 },
  ])('"$text" under $format over $budget: $sent', ({ text, format, budget, sent }) => {
    expect(budgetToSend(text, format, budget, 2)).toBe(sent);
  });
});

test.each([
  { spent: 50, budget: 200, share: 25 },
  { spent: 300, budget: 200, share: 150 },
  { spent: 50, budget: 0, share: 0 },
])('used share of $spent over $budget is $share', ({ spent, budget, share }) => {
  expect(usedShare(spent, budget)).toBe(share);
});
