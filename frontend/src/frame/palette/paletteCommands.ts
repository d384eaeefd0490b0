import type { Account, Asset, Profile } from '../../api/records';
import { monthLabel, type YearMonth } from '../../format/dates';
import type { Modal } from '../modal';
import { sortByName } from '../sidebar/sortByName';
import { ALL_PROFILES, type View } from '../view';
import { monthOfQuery } from './monthQuery';

/** What choosing a command does; carried out by the palette. */
export type PaletteAction =
  | { kind: 'view'; view: View }
  | { kind: 'profile'; id: string }
  | { kind: 'modal'; modal: Modal }
  /** Without an account: the palette asks which one. */
  | { kind: 'import'; accountId?: string }
  | { kind: 'theme' };

export type PaletteGroup = 'Go to' | 'Actions' | 'Accounts' | 'Assets' | 'Profiles' | 'Months';

export interface PaletteCommand {
  id: string;
  group: PaletteGroup;
  label: string;
  /** Further words that find it. */
  keywords?: string;
  action: PaletteAction;
}

export interface PaletteContext {
  activeProfileId: string;
  view: View;
  profiles: readonly Profile[];
  /** The active profile's. */
  accounts: readonly Account[];
  assets: readonly Asset[];
}

function screens(single: boolean): PaletteCommand[] {
  const go = (id: string, label: string, view: View, keywords?: string): PaletteCommand => ({
    id: `screen:${id}`,
    group: 'Go to',
    label,
    keywords,
    action: { kind: 'view', view },
  });
  const all: PaletteCommand = {
    id: 'screen:everyone',
    group: 'Go to',
    label: 'Everyone',
    keywords: 'combined all profiles',
    action: { kind: 'profile', id: ALL_PROFILES },
  };
  const settings = go('settings', 'Settings', { kind: 'settings' }, 'preferences options');
  if (!single) return [all, settings];
  return [
    go('dashboard', 'Dashboard', { kind: 'dashboard' }, 'home overview'),
    go('budget', 'Budget', { kind: 'budget' }, 'month'),
    go(
      'reports',
      'Reports · Spending by Category',
      { kind: 'reports', id: 'spending_by_category' },
      'report',
    ),
    settings,
    all,
  ];
}

function actions(context: PaletteContext): PaletteCommand[] {
  const act = (id: string, label: string, action: PaletteAction, keywords?: string) => ({
    id: `action:${id}`,
    group: 'Actions' as const,
    label,
    keywords,
    action,
  });
  const common = [
    act('theme', 'Toggle theme', { kind: 'theme' }, 'dark light mode appearance'),
    act('profile', 'Add profile', { kind: 'modal', modal: { kind: 'edit_profile' } }, 'new'),
  ];
  if (context.activeProfileId === ALL_PROFILES) return common;
  const here = context.view.kind === 'account' ? context.view.id : undefined;
  const withAccounts =
    context.accounts.length === 0
      ? []
      : [
          act(
            'transaction',
            'New transaction',
            { kind: 'modal', modal: { kind: 'add_transaction', accountId: here } },
            'add expense income',
          ),
          act(
            'transfer',
            'New transfer',
            { kind: 'modal', modal: { kind: 'add_transaction', accountId: here, transfer: true } },
            'add move money',
          ),
          act(
            'import',
            'Import statement',
            { kind: 'import', accountId: here },
            'csv ofx qfx qif camt file bank',
          ),
        ];
  return [
    ...withAccounts,
    act('account', 'Add account', { kind: 'modal', modal: { kind: 'add_account' } }, 'new'),
    act('asset', 'Add asset', { kind: 'modal', modal: { kind: 'add_asset' } }, 'new'),
    act('category', 'Add category', { kind: 'modal', modal: { kind: 'edit_category' } }, 'new'),
    ...common,
  ];
}

/** Every command the palette offers in this context, before any search. */
export function paletteCommands(context: PaletteContext): PaletteCommand[] {
  const single = context.activeProfileId !== ALL_PROFILES;
  const accounts: PaletteCommand[] = single
    ? sortByName(context.accounts).map((account) => ({
        id: `account:${account.id}`,
        group: 'Accounts',
        label: account.archived ? `${account.name} (archived)` : account.name,
        keywords: `account ${account.currency}`,
        action: { kind: 'view', view: { kind: 'account', id: account.id } },
      }))
    : [];
  const assets: PaletteCommand[] = single
    ? sortByName(context.assets).map((asset) => ({
        id: `asset:${asset.id}`,
        group: 'Assets',
        label: asset.name,
        keywords: 'asset',
        action: { kind: 'view', view: { kind: 'asset', id: asset.id } },
      }))
    : [];
  const profiles: PaletteCommand[] = context.profiles
    .filter((profile) => profile.id !== context.activeProfileId)
    .map((profile) => ({
      id: `profile:${profile.id}`,
      group: 'Profiles',
      label: `Switch to ${profile.name}`,
      keywords: 'profile',
      action: { kind: 'profile', id: profile.id },
    }));
  return [...screens(single), ...actions(context), ...accounts, ...assets, ...profiles];
}

/** The budget of the month a search names, in a single profile. */
export function monthCommand(
  query: string,
  now: YearMonth,
  context: PaletteContext,
): PaletteCommand | null {
  if (context.activeProfileId === ALL_PROFILES) return null;
  const month = monthOfQuery(query, now);
  if (month === null) return null;
  return {
    id: `month:${month.year}-${month.month}`,
    group: 'Months',
    label: `Budget · ${monthLabel(month.year, month.month)}`,
    action: { kind: 'view', view: { kind: 'budget', month } },
  };
}

/**
 * The commands whose label or keywords hold every word of the search, ignoring case, in the
 * order given; all of them for no search.
 */
export function matchCommands(
  commands: readonly PaletteCommand[],
  query: string,
): PaletteCommand[] {
  const words = query.toLocaleLowerCase().split(/\s+/).filter(Boolean);
  if (words.length === 0) return [...commands];
  return commands.filter((command) => {
    const text = `${command.label} ${command.keywords ?? ''}`.toLocaleLowerCase();
    return words.every((word) => text.includes(word));
  });
}
