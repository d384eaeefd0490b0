import { describe, expect, it } from 'vitest';
import { countOf } from './plural';

describe('countOf', () => {
  it.each([
    [0, 'transaction', undefined, '0 transactions'],
    [1, 'transaction', undefined, '1 transaction'],
    [2, 'transaction', undefined, '2 transactions'],
    [1, 'category', 'categories', '1 category'],
    [21, 'category', 'categories', '21 categories'],
    [-1, 'day', undefined, '-1 days'],
  ])('%i %s', (n, one, many, text) => {
    expect(countOf(n, one, many)).toBe(text);
  });
});
