import { describe, expect, it } from 'vitest';
import type { Account, Asset, Profile } from '../../api/records';
import { monthOfQuery } from './monthQuery';
import {
  matchCommands,
  monthCommand,
  paletteCommands,
  type PaletteContext,
} from './paletteCommands';
import { newestMatches } from './transactionMatches';

const NOW = { year: 2026, month: 12 };

describe('a month named in the palette', () => {
  it.each<[string, { year: number; month: number } | null]>([
    ['March 2025', { year: 2025, month: 3 }],
    ['mar 2025', { year: 2025, month: 3 }],
    ['  MARCH   2025 ', { year: 2025, month: 3 }],
    ['2025 march', { year: 2025, month: 3 }],
    ['March, 2025', { year: 2025, month: 3 }],
    ['2025-03', { year: 2025, month: 3 }],
    ['3/2025', { year: 2025, month: 3 }],
    ['03/2025', { year: 2025, month: 3 }],
    ['may', { year: 2026, month: 5 }],
    ['sept', { year: 2026, month: 9 }],
    ['ma', null], // two letters name no month
    ['march 25', null],
    ['2025-13', null],
    ['13/2025', null],
    ['march 2025 rent', null],
    ['coffee', null],
    ['', null],
  ])('%j', (query, expected) => {
    expect(monthOfQuery(query, NOW)).toEqual(expected);
  });
});

const profile = (id: string, name: string): Profile => ({
  id,
  name,
  initials: name.slice(0, 2),
  color: '#000',
  base_currency: 'usd',
  sort_order: 0,
});
const account = (id: string, name: string, archived = false): Account => ({
  id,
  profile_id: 'ws_1',
  name,
  type: 'checking',
  currency: 'usd',
  starting_balance: 0,
  balance: 0,
  sort_order: 0,
  archived,
});
const asset = (id: string, name: string): Asset => ({
  id,
  profile_id: 'ws_1',
  name,
  value: 0,
  currency: 'usd',
  sort_order: 0,
});

const single: PaletteContext = {
  activeProfileId: 'ws_1',
  view: { kind: 'dashboard' },
  profiles: [profile('ws_1', 'Anna Berg'), profile('ws_2', 'Studio LLC')],
  accounts: [account('a_2', 'Savings'), account('a_1', 'Checking'), account('a_3', 'Old', true)],
  assets: [asset('as_1', 'House')],
};

function labels(context: PaletteContext, query = ''): string[] {
  return matchCommands(paletteCommands(context), query).map((command) => command.label);
}

describe('the palette commands', () => {
  it('offer screens, actions, accounts by name, assets and the other profiles', () => {
    const all = labels(single);
    expect(all).toEqual(
      expect.arrayContaining([
        'Dashboard',
        'Budget',
        'Settings',
        'Everyone',
        'New transaction',
        'New transfer',
        'Import statement',
        'Add account',
        'Add category',
        'Toggle theme',
        'House',
        'Switch to Studio LLC',
        'Old (archived)',
      ]),
    );
    expect(all).not.toContain('Switch to Anna Berg');
    // Accounts as a person alphabetises them.
    expect(all.indexOf('Checking')).toBeLessThan(all.indexOf('Savings'));
  });

  it('find by every word of the search, in label or keywords, ignoring case', () => {
    expect(labels(single, 'check')).toEqual(['Checking']);
    expect(labels(single, 'NEW trans')).toEqual(['New transaction', 'New transfer']);
    expect(labels(single, 'dark')).toEqual(['Toggle theme']);
    expect(labels(single, 'combined')).toEqual(['Everyone']);
    expect(labels(single, 'zzz')).toEqual([]);
  });

  it('import into the account on screen, or ask for one elsewhere', () => {
    const onAccount = { ...single, view: { kind: 'account', id: 'a_2' } as const };
    const importOf = (context: PaletteContext) =>
      paletteCommands(context).find((command) => command.id === 'action:import')?.action;
    expect(importOf(onAccount)).toEqual({ kind: 'import', accountId: 'a_2' });
    expect(importOf(single)).toEqual({ kind: 'import', accountId: undefined });
    expect(importOf({ ...single, accounts: [] })).toBeUndefined();
  });

  it('leave out what needs one profile in the combined view', () => {
    const everyone = { ...single, activeProfileId: 'all', accounts: [], assets: [] };
    expect(labels(everyone)).toEqual([
      'Everyone',
      'Settings',
      'Toggle theme',
      'Add profile',
      'Switch to Anna Berg',
      'Switch to Studio LLC',
    ]);
    expect(monthCommand('March 2025', NOW, everyone)).toBeNull();
  });

  it('open the budget of a month named', () => {
    expect(monthCommand('march 2025', NOW, single)).toMatchObject({
      label: 'Budget · March 2025',
      action: { kind: 'view', view: { kind: 'budget', month: { year: 2025, month: 3 } } },
    });
  });
});

describe('matches of several profiles', () => {
  it('keep the newest, whichever profile they come from', () => {
    const row = (id: string, date: string) => ({ id, date }) as never;
    const merged = newestMatches(
      [
        { profileId: 'ws_1', rows: [row('t1', '2025-03-01'), row('t2', '2024-01-01')] },
        { profileId: 'ws_2', rows: [row('t3', '2025-05-01'), row('t4', '2023-01-01')] },
      ],
      3,
    );
    expect(merged.map((m) => [m.profileId, m.tx.id])).toEqual([
      ['ws_2', 't3'],
      ['ws_1', 't1'],
      ['ws_1', 't2'],
    ]);
  });
});
