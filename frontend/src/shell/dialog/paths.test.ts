import { describe, expect, it } from 'vitest';
import { joinPath, matchesPattern, visibleEntries } from './paths';

describe('matchesPattern', () => {
  it.each([
    ['bank.csv', '*.csv;*.txt', true],
    ['BANK.CSV', '*.csv;*.txt', true],
    ['notes.txt', '*.csv; *.txt', true],
    ['notes.pdf', '*.csv;*.txt', false],
    ['bank.csv.bak', '*.csv', false],
    ['Makefile', '*.*', true],
    ['Makefile', '*', true],
    ['a+b (1).csv', '*.csv', true],
    ['report-2024.csv', 'report-????.csv', true],
    ['report-24.csv', 'report-????.csv', false],
    ['xcsv', '*.csv', false],
    ['anything', '', false],
  ])('%s against %j → %s', (name, pattern, expected) => {
    expect(matchesPattern(name, pattern)).toBe(expected);
  });
});

describe('visibleEntries', () => {
  const entries = [
    { name: 'b.csv', dir: false },
    { name: 'Zeta', dir: true },
    { name: '.config', dir: true },
    { name: 'notes.pdf', dir: false },
    { name: 'alpha', dir: true },
    { name: 'A.CSV', dir: false },
    { name: 'file10.csv', dir: false },
    { name: 'file9.csv', dir: false },
  ];
  const csv = { name: 'CSV', pattern: '*.csv' };

  it('lists folders first, then matching files, by name, without hidden entries', () => {
    expect(visibleEntries(entries, 'open_file', csv).map((e) => e.name)).toEqual([
      'alpha',
      'Zeta',
      'A.CSV',
      'b.csv',
      'file9.csv',
      'file10.csv',
    ]);
  });

  it('shows every file without a filter, and only folders when choosing a folder', () => {
    expect(visibleEntries(entries, 'save_file', undefined)).toHaveLength(7);
    expect(visibleEntries(entries, 'choose_folder', csv).map((e) => e.name)).toEqual([
      'alpha',
      'Zeta',
    ]);
    expect(visibleEntries(null, 'open_file', csv)).toEqual([]);
  });
});

describe('joinPath', () => {
  it.each([
    ['/home/u', 'a.csv', '/home/u/a.csv'],
    ['/', 'a.csv', '/a.csv'],
    ['/home/u', '/tmp/x.csv', '/tmp/x.csv'],
  ])('%s + %s → %s', (dir, name, expected) => {
    expect(joinPath(dir, name)).toBe(expected);
  });
});
