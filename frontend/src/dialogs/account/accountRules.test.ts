import { describe, expect, it } from 'vitest';
import {
  currencyAfterTypeChange,
  startingBalanceToShow,
  startingBalanceToStore,
  TYPE_CHOICES,
} from './accountRules';

describe('account dialog rules', () => {
  it('offers the seven types sorted by label', () => {
    expect(TYPE_CHOICES.map((t) => t.label)).toEqual([
      'Cash',
      'Checking',
      'Credit Card',
      'Crypto',
      'Investment',
      'Loan / Debt',
      'Savings',
    ]);
  });

  it.each<[string, number, number, number]>([
    // type, typed, stored, shown again
    ['credit_card', 500, -500, 500],
    ['loan', 1200.5, -1200.5, 1200.5],
    ['checking', -20, -20, -20],
    ['savings', 300, 300, 300],
  ])('a %s entered as %d is stored as %d and shown as %d', (type, typed, stored, shown) => {
    expect(startingBalanceToStore(type, typed)).toBe(stored);
    expect(startingBalanceToShow(type, stored)).toBe(shown);
  });

  it.each<[string, string, string]>([
    ['crypto', 'eur', 'btc'],
    ['checking', 'btc', 'eur'],
    ['savings', 'gbp', 'gbp'],
    ['crypto', 'eth', 'eth'],
  ])('changing the type to %s with %s chosen leaves %s', (type, currency, expected) => {
    expect(currencyAfterTypeChange(type, currency, 'eur')).toBe(expected);
  });
});
