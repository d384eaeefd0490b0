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
  it.each<[string, number, string[], number, string, boolean]>([
    ['whole amount in the first part', -100, ['-100.00', ''], 0, 'Fully allocated', false],
    ['two parts that add up', -100, ['-60', '-40'], 0, 'Fully allocated', true],
    ['one cent short', -100, ['-60', '-39.99'], -0.01, '0.01 remaining', false],
    ['one cent over', -100, ['-60', '-40.01'], 0.01, '0.01 remaining', false],
    ['float sums are rounded to cents', -0.3, ['-0.1', '-0.2'], 0, 'Fully allocated', true],
    ['an unreadable part counts 0', -50, ['-50', '1.2.3'], 0, 'Fully allocated', false],
    ['a zero part is refused', -50, ['-50', '0'], 0, 'Fully allocated', false],
    ['a refund part of the other sign', -50, ['-70', '20'], 0, 'Fully allocated', true],
    ['income splits', 250.5, ['200', '50'], 0.5, '0.50 remaining', false],
    ['a single part is not a split', -50, ['-50'], 0, 'Fully allocated', false],
  ])('%s', (_name, total, amounts, rest, shown, valid) => {
    const list = parts(...amounts);
    expect(remainder(total, list, 'COMMA_DOT')).toBe(rest);
    expect(remainderText(remainder(total, list, 'COMMA_DOT'), 'COMMA_DOT')).toBe(shown);
    expect(isValidSplit(total, list, 'COMMA_DOT')).toBe(valid);
  });

  it('the remainder button closes a one-cent gap, in the signed direction', () => {
    const [first, second] = parts('-60', '-39.99') as [SplitPart, SplitPart];
    const rest = remainder(-100, [first, second], 'COMMA_DOT');
    const fixed = withRemainder(second, rest, 'COMMA_DOT');
    expect(fixed).toBe('-40');
    const after = [first, { ...second, amountText: fixed }];
    expect(isValidSplit(-100, after, 'COMMA_DOT')).toBe(true);
  });

  it('reads and writes the user number format', () => {
    const list = parts('-1234,5', '');
    expect(remainderText(remainder(-2000, list, 'DOT_COMMA'), 'DOT_COMMA')).toBe(
      '765,50 remaining',
    );
    expect(withRemainder(parts('')[0] as SplitPart, -765.5, 'DOT_COMMA')).toBe('-765,5');
  });
});

describe('initial parts and what is sent', () => {
  const base = { amount: -42.5, splits: null } as unknown as TransactionWithMeta;

  it('a new split starts with the whole amount and an empty part', () => {
    expect(initialParts(base, 'COMMA_DOT').map((p) => p.amountText)).toEqual(['-42.50', '']);
  });

  it('an existing split shows its parts with two decimals', () => {
    const split = {
      ...base,
      splits: [
        { amount: -40, description: 'Food', category_id: 'c_food' },
        { amount: -2.5, description: '', category_id: null },
      ],
    } as unknown as TransactionWithMeta;
    const shown = initialParts(split, 'COMMA_DOT');
    expect(shown.map((p) => [p.amountText, p.description, p.categoryId])).toEqual([
      ['-40.00', 'Food', 'c_food'],
      ['-2.50', '', null],
    ]);
    expect(partInputs(shown, 'COMMA_DOT')).toEqual([
      { amount: -40, category_id: 'c_food', description: 'Food' },
      { amount: -2.5, description: '' },
    ]);
  });
});
