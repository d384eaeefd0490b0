import type { QueryClient, QueryKey } from '@tanstack/react-query';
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

function startsWith(key: QueryKey, prefix: Prefix): boolean {
  return prefix.every((part, i) => key[i] === part);
}

/** Marks every entry under any of the prefixes stale in one pass (one refetch round). */
function invalidate(client: QueryClient, prefixes: Prefix[]): Promise<void> {
  return client.invalidateQueries({
    predicate: (query) => prefixes.some((prefix) => startsWith(query.queryKey, prefix)),
  });
}

export function invalidateViews(client: QueryClient): Promise<void> {
  return invalidate(client, VIEWS);
}

/** After a change to accounts, assets, categories or transactions of the active profile. */
export function invalidateFinancials(client: QueryClient, activeProfileId: string): Promise<void> {
  return invalidate(client, [
    k.accounts(activeProfileId),
    k.assets(activeProfileId),
    k.categories(activeProfileId),
    k.parties.all,
    ...VIEWS,
  ]);
}

/**
 * After an account was deleted: its own reads (header, register, statement mapping) leave the
 * cache instead of being read again, which could only fail; everything else it touched is
 * invalidated. The screen showing it must be left first.
 */
export function forgetAccount(
  client: QueryClient,
  activeProfileId: string,
  accountId: string,
): Promise<void> {
  // The header and the register share one family, as do the mapping and its preview.
  for (const prefix of [k.accountHeader.all, k.importConfig.all]) {
    client.removeQueries({ queryKey: [...prefix, accountId] });
  }
  return invalidateFinancials(client, activeProfileId);
}

export function invalidateProfiles(client: QueryClient): Promise<void> {
  return invalidate(client, [k.profiles(), k.bootstrap(), ...VIEWS]);
}

export function invalidateBudget(client: QueryClient): Promise<void> {
  return invalidate(client, [k.budgetView.all]);
}

export function invalidateFxRates(client: QueryClient): Promise<void> {
  return invalidate(client, [k.fxRates.all, ...VIEWS]);
}

export function invalidateSettings(client: QueryClient): Promise<void> {
  return invalidate(client, [k.settings(), k.bootstrap(), k.fxRates.all, ...VIEWS]);
}

/**
 * For writes that change nothing the page has read: opening another program, saving a file, or
 * moving the data folder (the program starts again and the page then reads everything anew).
 */
export function invalidateNothing(): Promise<void> {
  return Promise.resolve();
}
