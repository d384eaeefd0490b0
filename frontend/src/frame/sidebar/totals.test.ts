import { describe, expect, it } from 'vitest';
import { sortByName } from './sortByName';
import { convertedLine, totalInBase, type Holding } from './totals';

// One unit of each currency in the base (here: usd) currency.
const RATES = { usd: 1, eur: 1.1, gbp: 1.25 };

describe('sidebar totals', () => {
  it.each<[string, Holding[], number, '≈' | '=']>([
    [
      'all in the base currency',
      [
        { amount: 100, currency: 'usd' },
        { amount: -40, currency: 'usd' },
      ],
      60,
      '=',
    ],
    [
      'one converted',
      [
        { amount: 100, currency: 'usd' },
        { amount: 100, currency: 'eur' },
      ],
      210,
      '≈',
    ],
    ['codes in upper case', [{ amount: 100, currency: 'EUR' }], 110, '≈'],
    [
      'a currency without a rate counts 0',
      [
        { amount: 100, currency: 'usd' },
        { amount: 5, currency: 'xyz' },
      ],
      100,
      '≈',
    ],
    ['nothing', [], 0, '='],
  ])('%s', (_what, holdings, amount, mark) => {
    const total = totalInBase(holdings, 'usd', RATES);
    expect(total.mark).toBe(mark);
    expect(total.amount).toBeCloseTo(amount, 9);
  });

  it('converts into any base through the map', () => {
    expect(totalInBase([{ amount: 110, currency: 'usd' }], 'eur', RATES).amount).toBeCloseTo(
      100,
      9,
    );
  });

  it.each<[Holding, number | null]>([
    [{ amount: 10, currency: 'usd' }, null],
    [{ amount: 10, currency: 'gbp' }, 12.5],
    [{ amount: 10, currency: 'xyz' }, null],
  ])('shows %j in the base currency as %s', (holding, expected) => {
    const line = convertedLine(holding, 'usd', RATES);
    if (expected === null) expect(line).toBeNull();
    else expect(line).toBeCloseTo(expected, 9);
  });

  it('sorts names as a person alphabetises', () => {
    const names = ['savings 10', 'Checking', 'savings 9', 'école', 'Zeta'];
    expect(sortByName(names.map((name) => ({ name }))).map((x) => x.name)).toEqual([
      'Checking',
      'école',
      'savings 9',
      'savings 10',
      'Zeta',
    ]);
  });
});
