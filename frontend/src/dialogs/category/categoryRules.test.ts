import { describe, expect, it } from 'vitest';
import type { AddChildPreview } from '../../api/records';
import { category as cat } from '../../test/categoryFixture';
import { categoryDeleteItems } from './deleteItems';
import { groupConfirmation, movingData } from './groupConfirmation';
import { parentOptions, TOP_LEVEL } from './parentOptions';

function preview(patch: Partial<AddChildPreview>): AddChildPreview {
  return {
    needs_confirm: true,
    parent_name: 'Food',
    transaction_count: 0,
    has_budget: false,
    future_expense_count: 0,
    ...patch,
  };
}

describe('what moves when a category becomes a group', () => {
  it.each<[Partial<AddChildPreview>, string]>([
    [{ transaction_count: 1 }, '1 transaction'],
    [{ transaction_count: 12 }, '12 transactions'],
    [{ has_budget: true }, 'The budget'],
    [{ future_expense_count: 3 }, 'Recurring entries'],
    [{ transaction_count: 2, has_budget: true }, '2 transactions and the budget'],
    [{ has_budget: true, future_expense_count: 1 }, 'The budget and recurring entries'],
    [
      { transaction_count: 1, has_budget: true, future_expense_count: 2 },
      '1 transaction, the budget, and recurring entries',
    ],
    [{}, 'The existing data'],
  ])('%j reads "%s"', (patch, expected) => {
    expect(movingData(preview(patch))).toBe(expected);
  });

  it('asks with the parent named in quotes and its new "Other" child', () => {
    expect(groupConfirmation(preview({ transaction_count: 3 }), 'Food')).toEqual({
      title: 'Turn "Food" into a group?',
      text:
        'Groups only total up their subcategories, they cannot hold transactions of their own. ' +
        '3 transactions on "Food" will move into a new "Food / Other" subcategory, where you can ' +
        'rename, merge, or recategorize them anytime.',
    });
  });
});

describe('the category dialog', () => {
  const tree = [
    cat('c_food', 'Food'),
    cat('c_groc', 'Groceries', 'c_food'),
    cat('c_bakery', 'Bakery', 'c_groc'),
    cat('c_rest', 'Restaurants', 'c_food'),
    cat('c_bills', 'Bills'),
  ];

  it('offers the top level and every category except the edited one and its subtree', () => {
    expect(parentOptions(tree).map((o) => o.label)).toEqual([
      '(Top Level)',
      'Bills',
      'Food',
      'Food / Groceries',
      'Food / Groceries / Bakery',
      'Food / Restaurants',
    ]);
    expect(parentOptions(tree, 'c_groc').map((o) => o.value)).toEqual([
      TOP_LEVEL,
      'c_bills',
      'c_food',
      'c_rest',
    ]);
  });

  it.each<[string, string[]]>([
    [
      'c_food',
      [
        'Food (top-level category)',
        'All 3 nested categories: Groceries, Bakery, Restaurants',
        "This category's monthly budget entries",
        'Category references on related transactions will be cleared (transactions kept)',
      ],
    ],
    [
      'c_groc',
      [
        'Groceries (subcategory)',
        'All 1 nested category: Bakery',
        "This category's monthly budget entries",
        'Category references on related transactions will be cleared (transactions kept)',
      ],
    ],
    [
      'c_bills',
      [
        'Bills (top-level category)',
        "This category's monthly budget entries",
        'Category references on related transactions will be cleared (transactions kept)',
      ],
    ],
  ])('lists what deleting %s takes with it', (id, expected) => {
    const category = tree.find((c) => c.id === id);
    expect(category && categoryDeleteItems(category, tree)).toEqual(expected);
  });
});
