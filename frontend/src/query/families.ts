import type { QueryClient } from '@tanstack/react-query';
import type { Family } from '../api/operations';
import type { DataChange } from '../bridge/changeFeed';
import { queryKeys as k } from './keys';

type Prefix = readonly unknown[];

/** Every screen's figures: they add up accounts, assets, categories and rates. */
const VIEWS: Prefix[] = [
  k.dashboard.all,
  k.budgetView.all,
  k.accountHeader.all,
  k.assetView.all,
  k.everyone.all,
];
/** The screens' figures and the report, which adds up transactions over any period. */
const FIGURES: Prefix[] = [...VIEWS, k.report.all];

/** A list kept per profile: the profile's own, or every profile's when the change names none. */
function perProfile(family: { all: Prefix } & ((profileId: string) => Prefix), profile?: string) {
  return profile === undefined ? family.all : family(profile);
}

/**
 * What shows each family of stored data: the cache entries a change to it makes stale. Reads
 * that live only as long as their dialog (a transaction, its transfer candidates, the import
 * mapping and its preview) are left alone: the dialog reads them afresh when it opens.
 */
const SHOWN_BY: Record<Family, (profile?: string) => Prefix[]> = {
  profiles: () => [k.profiles(), k.bootstrap(), ...FIGURES],
  // Read at start only; the settings' copy of it is shown nowhere.
  active_profile: () => [k.bootstrap()],
  accounts: (profile) => [perProfile(k.accounts, profile), ...FIGURES],
  assets: (profile) => [perProfile(k.assets, profile), ...VIEWS],
  categories: (profile) => [perProfile(k.categories, profile), ...FIGURES],
  // Balances are the accounts' own sums; a party typed once is offered from then on; an
  // import's list entry counts its rows still there.
  transactions: (profile) => [
    perProfile(k.accounts, profile),
    k.parties.all,
    k.imports.all,
    ...FIGURES,
  ],
  // The dashboard shows each category's budget beside its spending.
  budgets: () => [k.budgetView.all, k.dashboard.all],
  planned: () => [k.budgetView.all],
  // The base currency is a setting, and every converted figure follows it.
  settings: () => [k.settings(), k.bootstrap(), k.fxRates.all, ...FIGURES],
  fx: () => [k.fxRates.all, ...FIGURES],
  import_configs: () => [],
  imports: () => [k.imports.all],
};

function isFamily(name: string): name is Family {
  return Object.hasOwn(SHOWN_BY, name);
}

/** The key prefixes a change to the families makes stale, each once. */
export function staleKeys(families: readonly string[], profile?: string): Prefix[] {
  const out = new Map<string, Prefix>();
  for (const family of families) {
    if (!isFamily(family)) continue;
    for (const prefix of SHOWN_BY[family](profile)) out.set(JSON.stringify(prefix), prefix);
  }
  return [...out.values()];
}

function startsWith(key: readonly unknown[], prefix: Prefix): boolean {
  return prefix.every((part, i) => key[i] === part);
}

/**
 * Marks every entry under any of the prefixes stale in one pass, and reads again those on
 * screen (one refetch round) unless `refetchType` is 'none'.
 */
function invalidate(
  client: QueryClient,
  prefixes: Prefix[],
  refetchType: 'active' | 'none' = 'active',
): Promise<void> {
  if (prefixes.length === 0) return Promise.resolve();
  return client.invalidateQueries({
    predicate: (query) => prefixes.some((prefix) => startsWith(query.queryKey, prefix)),
    refetchType,
  });
}

/** Reads again what shows the families (after the last of a burst of held writes, say). */
export function readBack(client: QueryClient, families: readonly Family[]): Promise<void> {
  return invalidate(client, staleKeys(families));
}

/** The families that pending writes hold back: they read them back themselves once settled. */
function heldFamilies(client: QueryClient): Set<string> {
  const held = new Set<string>();
  for (const mutation of client.getMutationCache().getAll()) {
    if (mutation.state.status !== 'pending') continue;
    for (const family of mutation.meta?.holds ?? []) held.add(family);
  }
  return held;
}

/**
 * Applies a change the backend announced: what shows its families is marked stale and read
 * again where it is on screen. A family that a pending write holds (one that shows its value
 * ahead of the backend) is only marked stale: reading it now could show a value already
 * replaced, and the write reads it back once the last of its kind has settled.
 */
export function applyChange(client: QueryClient, change: DataChange): Promise<void> {
  const held = heldFamilies(client);
  const now = change.families.filter((family) => !held.has(family));
  const later = change.families.filter((family) => held.has(family));
  return Promise.all([
    // Every announced change is a write, an undo or a redo: each moves the undo history.
    invalidate(client, [k.history()]),
    invalidate(client, staleKeys(now, change.profile)),
    invalidate(client, staleKeys(later, change.profile), 'none'),
  ]).then(() => undefined);
}
