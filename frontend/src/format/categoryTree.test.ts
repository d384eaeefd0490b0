import { describe, expect, it } from 'vitest';
import { CATEGORY_TREE as TREE } from '../test/categoryFixture';
import { descendantsOf, pathLabel, treeOrder } from './categoryTree';

describe('category tree order', () => {
  it('lists each category before its children, siblings by name ignoring case', () => {
    expect(treeOrder(TREE).map((e) => `${'  '.repeat(e.depth)}${e.category.name}`)).toEqual([
      'Bills',
      'Food',
      '  groceries',
      '    Bakery',
      '    Market',
      '  Restaurants',
      'Lost',
      'transport',
      '  Fuel',
    ]);
  });

  it('names each category by its full path', () => {
    const bakery = treeOrder(TREE).find((e) => e.category.id === 'c_bakery');
    expect(bakery && pathLabel(bakery)).toBe('Food / groceries / Bakery');
  });

  it('finds everything below a category, in reading order', () => {
    expect(descendantsOf(TREE, 'c_food').map((c) => c.name)).toEqual([
      'groceries',
      'Bakery',
      'Market',
      'Restaurants',
    ]);
    expect(descendantsOf(TREE, 'c_bills')).toEqual([]);
  });
});
