import { describe, expect, it } from 'vitest';
import type { ShellStorage } from '../../shell/storage';
import {
  DEFAULT_FILTERS,
  loadFilters,
  REPORT_FILTERS_KEY,
  rememberedCategories,
  saveFilters,
  selectedIds,
  type ReportFilters,
} from './reportFilters';

function memoryStorage(initial: Record<string, string> = {}): ShellStorage {
  const values = new Map(Object.entries(initial));
  return {
    get: (key) => values.get(key) ?? null,
    set: (key, value) => {
      if (value === null) values.delete(key);
      else values.set(key, value);
      return Promise.resolve();
    },
  };
}

describe('remembered report filters', () => {
  const narrowed: ReportFilters = {
    preset: 'custom',
    custom: { start: '2026-01-05', end: '2026-02-10' },
    categories: ['c_food', 'c_rest'],
  };

  it('are kept per profile, side by side', async () => {
    const storage = memoryStorage();
    await saveFilters('p1', narrowed, storage);
    await saveFilters('p2', { ...DEFAULT_FILTERS, preset: 'last_month' }, storage);
    expect(loadFilters('p1', storage)).toEqual(narrowed);
    expect(loadFilters('p2', storage).preset).toBe('last_month');
    expect(loadFilters('p3', storage)).toEqual(DEFAULT_FILTERS);
    expect(JSON.parse(storage.get(REPORT_FILTERS_KEY) ?? '')).toMatchObject({ version: 1 });
  });

  it.each([
    ['nothing stored', null],
    ['not JSON', '{oops'],
    ['another version', JSON.stringify({ version: 2, profiles: { p1: narrowed } })],
    ['no profiles', JSON.stringify({ version: 1 })],
  ])('fall back to the defaults with %s', (_name, text) => {
    const storage = memoryStorage(text === null ? {} : { [REPORT_FILTERS_KEY]: text });
    expect(loadFilters('p1', storage)).toEqual(DEFAULT_FILTERS);
  });

  it('mend each malformed field on its own', () => {
    const storage = memoryStorage({
      [REPORT_FILTERS_KEY]: JSON.stringify({
        version: 1,
        profiles: { p1: { preset: 'next_decade', custom: { start: 5 }, categories: [1, 2] } },
      }),
    });
    expect(loadFilters('p1', storage)).toEqual(DEFAULT_FILTERS);
  });
});

describe('selected categories', () => {
  const ids = ['a', 'b', 'c'];

  it.each<[string, 'all' | string[], string[], string[]]>([
    ['"all" is every category', 'all', ids, ids],
    ['"all" takes in a category added since', 'all', [...ids, 'new'], [...ids, 'new']],
    ['a list stays as picked', ['a', 'c'], ids, ['a', 'c']],
    ['ids gone since are dropped', ['a', 'gone'], ids, ['a']],
    ['with none left, every category', ['gone'], ids, ids],
    ['an emptied list stays empty', [], ids, []],
  ])('%s', (_name, remembered, all, expected) => {
    expect([...selectedIds(remembered, all)].sort()).toEqual([...expected].sort());
  });

  it.each<[string, string[], 'all' | string[]]>([
    ['every category is remembered as "all"', ['c', 'a', 'b'], 'all'],
    ['a part as its ids, in category order', ['c', 'a'], ['a', 'c']],
    ['nothing as an empty list', [], []],
  ])('%s', (_name, selected, expected) => {
    expect(rememberedCategories(new Set(selected), ids)).toEqual(expected);
  });

  it('round trips "all" through a new category', () => {
    const remembered = rememberedCategories(new Set(ids), ids);
    expect(selectedIds(remembered, [...ids, 'd']).has('d')).toBe(true);
  });
});
