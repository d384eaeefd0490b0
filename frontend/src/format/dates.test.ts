import { afterEach, describe, expect, it } from 'vitest';
import {
  datePlaceholder,
  formatPatternDate,
  monthLabel,
  parsePatternDate,
  readTypedDate,
  shiftMonth,
  shortDate,
} from './dates';

describe('shortDate', () => {
  const originalTz = process.env.TZ;
  afterEach(() => {
    process.env.TZ = originalTz;
  });

  it.each(['America/Los_Angeles', 'Pacific/Kiritimati', 'Pacific/Pago_Pago', 'UTC'])(
    'never shifts the day in %s',
    (zone) => {
      process.env.TZ = zone;
      expect(shortDate('2024-03-05')).toBe('Mar 5, 2024');
      expect(shortDate('2024-01-01')).toBe('Jan 1, 2024');
      expect(shortDate('2023-12-31')).toBe('Dec 31, 2023');
    },
  );

  it('runs under a zone away from UTC', () => {
    // Guards the test above: the suite sets a non-UTC zone for the worker.
    expect(new Date(2024, 0, 1).getTimezoneOffset()).not.toBe(0);
  });

  it.each([
    ['2024-09-15', 'Sep 15, 2024'],
    ['2024-05-10', 'May 10, 2024'],
    ['not a date', 'not a date'],
  ])('%s → %s', (iso, expected) => {
    expect(shortDate(iso)).toBe(expected);
  });
});

describe('monthLabel', () => {
  it.each([
    [2024, 3, 'March 2024'],
    [2025, 12, 'December 2025'],
    [2000, 1, 'January 2000'],
  ])('%i-%i → %s', (year, month, expected) => {
    expect(monthLabel(year, month)).toBe(expected);
  });
});

describe('pattern dates', () => {
  it.each([
    ['yyyy-mm-dd', '2024-03-05'],
    ['mm/dd/yyyy', '03/05/2024'],
    ['dd/mm/yyyy', '05/03/2024'],
    ['dd.mm.yyyy.', '05.03.2024.'],
    ['something else', '2024-03-05'],
    [undefined, '2024-03-05'],
  ])('%s shows 2024-03-05 as %s and reads it back', (setting, shown) => {
    expect(formatPatternDate('2024-03-05', setting)).toBe(shown);
    expect(parsePatternDate(shown, setting)).toBe('2024-03-05');
  });

  it.each([
    ['dd.mm.yyyy.', '5.3.2024', '2024-03-05'],
    ['mm/dd/yyyy', '3/5/2024', '2024-03-05'],
    ['dd/mm/yyyy', ' 29/02/2024 ', '2024-02-29'],
    ['dd/mm/yyyy', '29/02/2023', null],
    ['dd/mm/yyyy', '31/04/2024', null],
    ['mm/dd/yyyy', '13/01/2024', null],
    ['yyyy-mm-dd', '2024-00-10', null],
    ['yyyy-mm-dd', '2024/03/05', null],
    ['dd/mm/yyyy', '05/03/24', null],
    ['dd/mm/yyyy', '05/03/202', null],
    ['yyyy-mm-dd', '1900-02-29', null],
    ['yyyy-mm-dd', '2000-02-29', '2000-02-29'],
  ])('under %s, %j reads as %s', (setting, text, expected) => {
    expect(parsePatternDate(text, setting)).toBe(expected);
  });

  it('uses the lower-case pattern as placeholder', () => {
    expect(datePlaceholder('dd.mm.yyyy.')).toBe('dd.mm.yyyy.');
    expect(datePlaceholder('bogus')).toBe('yyyy-mm-dd');
  });
});

describe('readTypedDate', () => {
  const date = (iso: string) => ({ kind: 'date', iso });
  const impossible = { kind: 'impossible' };
  const unreadable = { kind: 'unreadable' };

  // Every pattern also takes YYYY-MM-DD; the other patterns are not guessed at.
  it.each([
    ['yyyy-mm-dd', '2026-03-05', date('2026-03-05')],
    ['yyyy-mm-dd', '2026-3-5', date('2026-03-05')],
    ['yyyy-mm-dd', '2026-13-45', impossible],
    ['yyyy-mm-dd', '2026-02-29', impossible],
    ['yyyy-mm-dd', '05.03.2026', unreadable],
    ['yyyy-mm-dd', '12/3/2026', unreadable],
    ['mm/dd/yyyy', '12/3/2026', date('2026-12-03')],
    ['mm/dd/yyyy', '2026-12-03', date('2026-12-03')],
    ['mm/dd/yyyy', '13/12/2026', impossible],
    ['mm/dd/yyyy', '2026-13-45', impossible],
    ['mm/dd/yyyy', '03.12.2026', unreadable],
    ['dd/mm/yyyy', '12/3/2026', date('2026-03-12')],
    ['dd/mm/yyyy', '31/02/2026', impossible],
    ['dd/mm/yyyy', '2026-03-12', date('2026-03-12')],
    ['dd/mm/yyyy', '12/3/26', unreadable],
    ['dd.mm.yyyy.', '03.12.2026', date('2026-12-03')],
    ['dd.mm.yyyy.', '03.12.2026.', date('2026-12-03')],
    ['dd.mm.yyyy.', '31.02.2026', impossible],
    ['dd.mm.yyyy.', '29.02.2028.', date('2028-02-29')],
    ['dd.mm.yyyy.', '2026-13-45', impossible],
    ['dd.mm.yyyy.', '2026-12-03', date('2026-12-03')],
    ['dd.mm.yyyy.', '03.12.', unreadable],
    ['dd.mm.yyyy.', '3/12/2026', unreadable],
    ['dd.mm.yyyy.', '  ', { kind: 'empty' }],
    ['dd.mm.yyyy.', '', { kind: 'empty' }],
  ])('under %s, %j reads as %o', (setting, text, expected) => {
    expect(readTypedDate(text, setting)).toEqual(expected);
  });
});

describe('shiftMonth', () => {
  it.each<[number, number, number, number, number]>([
    [2024, 1, -1, 2023, 12],
    [2024, 12, 1, 2025, 1],
    [2024, 3, 0, 2024, 3],
    [2024, 3, -15, 2022, 12],
    [2024, 11, 14, 2026, 1],
  ])('%d-%d moved by %d is %d-%d', (year, month, delta, toYear, toMonth) => {
    expect(shiftMonth({ year, month }, delta)).toEqual({ year: toYear, month: toMonth });
  });
});
