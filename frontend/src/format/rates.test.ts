import { describe, expect, it } from 'vitest';
import { convert, rateFigureDecimals } from './rates';

describe('convert', () => {
  const rates = { usd: 1, eur: 1.1, jpy: 0.0067, zero: 0 };

  it.each([
    [100, 'eur', 'usd', 110],
    [110, 'usd', 'eur', 100],
    [50, 'gbp', 'gbp', 50],
    [1000, 'jpy', 'eur', (1000 * 0.0067) / 1.1],
  ])('%s %s → %s gives %s', (amount, from, to, expected) => {
    expect(convert(amount, from, to, rates)).toBeCloseTo(expected, 10);
  });

  it.each([
    ['gbp', 'usd'],
    ['usd', 'gbp'],
    ['zero', 'usd'],
    ['usd', 'zero'],
  ])('has no result from %s to %s', (from, to) => {
    expect(convert(10, from, to, rates)).toBeNull();
  });

  it('converts a currency into itself without rates', () => {
    expect(convert(7, 'chf', 'chf', undefined)).toBe(7);
    expect(convert(7, 'chf', 'usd', null)).toBeNull();
  });
});

describe('rateFigureDecimals', () => {
  it.each([
    [100, 2],
    [1234.5, 2],
    [99.99, 4],
    [1, 4],
    [0.5, 4],
    [0.05, 5],
    [0.0067, 6],
    [0.000012, 8],
    [0.0000000001, 8],
  ])('%s shows %i decimals', (rate, expected) => {
    expect(rateFigureDecimals(rate)).toBe(expected);
  });
});
