import { describe, expect, it } from 'vitest';
import type { TransactionWithMeta } from '../../api/records';
import {
  initialParts,
  isValidSplit,
  partInputs,
  remainder,
  remainderText,
  withRemainder,
  type SplitPart,
} from './splitRules';

function parts(...amounts: string[]): SplitPart[] {
  return amounts.map((amountText, key) => ({ key, amountText, description: '', categoryId: null }));
}

describe('split remainder', () => {
  // Parts are typed in the transaction's direction: 80 of an expense is 80 spent.
  it.each<[string, number, string[], number, string, boolean]>([
    ['whole amount in the first part', -100, ['100.00', ''], 0, 'Fully allocated', false],
    ['two parts of an expense', -120, ['80', '40'], 0, 'Fully allocated', true],
    ['two parts typed with the stored sign', -120, ['-80', '-40'], 240, '240.00 remaining', false],
    ['one cent short', -100, ['60', '39.99'], 0.01, '0.01 remaining', false],
    ['one cent over', -100, ['60', '40.01'], -0.01, '0.01 over', false],
    ['float sums are rounded to cents', -0.3, ['0.1', '0.2'], 0, 'Fully allocated', true],
    ['an unreadable part counts 0', -50, ['50', '1.2.3'], 0, 'Fully allocated', false],
    ['a zero part is refused', -50, ['50', '0'], 0, 'Fully allocated', false],
    ['a refund within an expense', -50, ['70', '-20'], 0, 'Fully allocated', true],
    ['income splits', 250.5, ['200', '50'], 0.5, '0.50 remaining', false],
    ['a fee taken off income', 100, ['105', '-5'], 0, 'Fully allocated', true],
    ['more decimals than cents', -10, ['9.999', '0.001'], 10, '10.00 remaining', false],
    ['a single part is not a split', -50, ['50'], 0, 'Fully allocated', false],
  ])('%s', (_name, total, amounts, rest, shown, valid) => {
    const list = parts(...amounts);
    expect(remainder(total, list, 'COMMA_DOT')).toBe(rest);
    expect(remainderText(remainder(total, list, 'COMMA_DOT'), 'COMMA_DOT')).toBe(shown);
    expect(isValidSplit(total, list, 'COMMA_DOT')).toBe(valid);
  });

  it.each<[string, number, string[], string]>([
    ['adds a missing cent', -100, ['60', '39.99'], '40'],
    ['takes an extra cent off', -100, ['60', '40.01'], '40'],
    ['adds what income lacks', 80, ['50', '20'], '30'],
  ])('the remainder button %s of the last part', (_name, total, amounts, fixed) => {
    const list = parts(...amounts);
    const last = list[list.length - 1] as SplitPart;
    const rest = remainder(total, list, 'COMMA_DOT');
    expect(withRemainder(last, rest, 'COMMA_DOT')).toBe(fixed);
    const after = [...list.slice(0, -1), { ...last, amountText: fixed }];
    expect(isValidSplit(total, after, 'COMMA_DOT')).toBe(true);
  });

  it('reads and writes the user number format', () => {
    const list = parts('1234,5', '');
    expect(remainderText(remainder(-2000, list, 'DOT_COMMA'), 'DOT_COMMA')).toBe(
      '765,50 remaining',
    );
    expect(withRemainder(parts('')[0] as SplitPart, 765.5, 'DOT_COMMA')).toBe('765,5');
  });
});

describe('initial parts and what is sent', () => {
  const expense = { amount: -42.5, splits: [] } as unknown as TransactionWithMeta;

  it.each<[string, number, string]>([
    ['an expense', -42.5, '42.50'],
    ['an income', 42.5, '42.50'],
  ])('a new split of %s starts with its whole amount and an empty part', (_n, amount, shown) => {
    const tx = { amount, splits: [] } as unknown as TransactionWithMeta;
    expect(initialParts(tx, 'COMMA_DOT').map((p) => p.amountText)).toEqual([shown, '']);
  });

  it('an existing split shows its parts in its direction, and sends them with its sign', () => {
    const split = {
      ...expense,
      splits: [
        { amount: -45, description: 'Food', category_id: 'c_food' },
        { amount: 2.5, description: 'Coupon', category_id: null },
      ],
    } as unknown as TransactionWithMeta;
    const shown = initialParts(split, 'COMMA_DOT');
    expect(shown.map((p) => [p.amountText, p.description, p.categoryId])).toEqual([
      ['45.00', 'Food', 'c_food'],
      ['-2.50', 'Coupon', null],
    ]);
    expect(isValidSplit(split.amount, shown, 'COMMA_DOT')).toBe(true);
    expect(partInputs(split.amount, shown, 'COMMA_DOT')).toEqual([
      { amount: -45, category_id: 'c_food', description: 'Food' },
      { amount: 2.5, description: 'Coupon' },
    ]);
  });

  it('sends income parts as typed', () => {
    expect(partInputs(100, parts('105', '-5'), 'COMMA_DOT').map((p) => p.amount)).toEqual([
      105, -5,
    ]);
  });
});
