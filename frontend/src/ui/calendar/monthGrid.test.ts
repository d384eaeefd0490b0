import { describe, expect, it } from 'vitest';
import { monthRows, moveMonthFocus } from './monthGrid';

describe('moveMonthFocus', () => {
  it.each<[string, number, number, string, number, number]>([
    ['a month on', 2025, 5, 'ArrowRight', 2025, 6],
    ['a month back', 2025, 5, 'ArrowLeft', 2025, 4],
    ['into the next year', 2025, 12, 'ArrowRight', 2026, 1],
    ['into the year before', 2025, 1, 'ArrowLeft', 2024, 12],
    ['a row up', 2025, 5, 'ArrowUp', 2025, 2],
    ['a row down', 2025, 5, 'ArrowDown', 2025, 8],
    ['up from the first row', 2025, 2, 'ArrowUp', 2024, 11],
    ['down from the last row', 2025, 11, 'ArrowDown', 2026, 2],
    ['to the row start', 2025, 6, 'Home', 2025, 4],
    ['to the row end', 2025, 4, 'End', 2025, 6],
    ['Home at the row start', 2025, 7, 'Home', 2025, 7],
    ['a year back', 2025, 3, 'PageUp', 2024, 3],
    ['a year on', 2025, 3, 'PageDown', 2026, 3],
  ])('%s: %i-%i with %s is %i-%i', (_name, year, month, key, toYear, toMonth) => {
    expect(moveMonthFocus({ year, month }, key)).toEqual({ year: toYear, month: toMonth });
  });

  it.each(['Enter', ' ', 'Tab', 'a'])('leaves %j to others', (key) => {
    expect(moveMonthFocus({ year: 2025, month: 3 }, key)).toBeNull();
  });

  it('lays the year out in four rows of three', () => {
    expect(monthRows()).toEqual([
      [1, 2, 3],
      [4, 5, 6],
      [7, 8, 9],
      [10, 11, 12],
    ]);
  });
});
