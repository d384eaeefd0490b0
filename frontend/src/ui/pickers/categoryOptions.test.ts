import { describe, expect, it } from 'vitest';
import { CATEGORY_TREE } from '../../test/categoryFixture';
import { categoryOptions } from './categoryOptions';
import { filterOptions } from './filterOptions';

describe('category picker', () => {
  const options = categoryOptions(CATEGORY_TREE);

  it('offers only leaves, by full path, in tree order', () => {
    expect(options.map((o) => o.label)).toEqual([
      'Bills',
      'Food / groceries / Bakery',
      'Food / groceries / Market',
      'Food / Restaurants',
      'Lost',
      'transport / Fuel',
    ]);
  });

  it.each<[string, string[]]>([
    ['', ['c_bills', 'c_bakery', 'c_market', 'c_rest', 'c_orphan', 'c_fuel']],
    ['food', ['c_bakery', 'c_market', 'c_rest']],
    ['GROCERIES mar', ['c_market']],
    ['food groceries', ['c_bakery', 'c_market']],
    ['  fuel ', ['c_fuel']],
    ['food / rest', []],
    ['xyz', []],
  ])('a search for %j matches the names along the path joined by spaces', (query, ids) => {
    expect(filterOptions(options, query).map((o) => o.value)).toEqual(ids);
  });
});
