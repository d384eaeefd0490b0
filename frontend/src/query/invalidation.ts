import type { QueryClient, QueryKey } from '@tanstack/react-query';
import { queryKeys } from './keys';

type Prefix = readonly unknown[];

const VIEWS: Prefix[] = [
  ['dashboard'],
  ['budgetView'],
  ['accountView'],
  ['assetView'],
  ['everyone'],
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
    queryKeys.accounts(activeProfileId),
    queryKeys.assets(activeProfileId),
    queryKeys.categories(activeProfileId),
    ['parties'],
    ...VIEWS,
  ]);
}

export function invalidateProfiles(client: QueryClient): Promise<void> {
  return invalidate(client, [queryKeys.profiles(), queryKeys.bootstrap(), ...VIEWS]);
}

export function invalidateBudget(client: QueryClient): Promise<void> {
  return invalidate(client, [['budgetView']]);
}

export function invalidateFxRates(client: QueryClient): Promise<void> {
  return invalidate(client, [queryKeys.fxRates(), ...VIEWS]);
}

export function invalidateSettings(client: QueryClient): Promise<void> {
  return invalidate(client, [
    queryKeys.settings(),
    queryKeys.bootstrap(),
    queryKeys.fxRates(),
    ...VIEWS,
  ]);
}
