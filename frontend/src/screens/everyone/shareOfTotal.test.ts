import { describe, expect, it } from 'vitest';
import { shareOfTotal } from './shareOfTotal';

describe('shareOfTotal', () => {
  it.each([
    [420, 1000, '42% of total'],
    [1000, 1000, '100% of total'],
    [-200, 1000, '-20% of total'],
    [1200, 1000, '120% of total'],
    [0, 1000, '0% of total'],
    [500, 0, '—'],
    [710, -1000, '—'],
    [-1710, -1000, '—'],
  ])('%d of %d', (part, total, text) => {
    expect(shareOfTotal(part, total)).toBe(text);
  });
});
