import { QueryClient, type QueryKey } from '@tanstack/react-query';
import { describe, expect, it } from 'vitest';
import {
  invalidateBudget,
  invalidateFinancials,
  invalidateFxRates,
  invalidateProfiles,
  invalidateSettings,
  invalidateViews,
} from './invalidation';
import { queryKeys as k } from './keys';

const ACTIVE = 'ws_active';
const OTHER = 'ws_other';

// One entry for every key family, for the active profile and for another one where keys differ.
const ENTRIES: Record<string, QueryKey> = {
  bootstrap: k.bootstrap(),
  profiles: k.profiles(),
  accounts: k.accounts(ACTIVE),
  'accounts(other)': k.accounts(OTHER),
  assets: k.assets(ACTIVE),
  'assets(other)': k.assets(OTHER),
  categories: k.categories(ACTIVE),
  'categories(other)': k.categories(OTHER),
  parties: k.parties(ACTIVE),
  'parties(other)': k.parties(OTHER),
  fxRates: k.fxRates(),
  fxStatus: k.fxStatus(),
  settings: k.settings(),
  appVersion: k.appVersion(),
  dataDir: k.dataDir(),
  dashboard: k.dashboard(ACTIVE, 2024, 3),
  budgetView: k.budgetView(ACTIVE, 2024, 3),
  accountHeader: k.accountHeader('a_1'),
  accountTransactions: k.accountTransactions('a_1', '', 'unreviewed'),
  assetView: k.assetView('as_1'),
  everyone: k.everyone(2024, 3),
  report: k.report(ACTIVE, '2024-01-01', '2024-12-31', ['c_1']),
  update: k.update(),
  transaction: k.transaction('t_1'),
  category: k.category('c_1'),
};

const VIEWS = [
  'dashboard',
  'budgetView',
  'accountHeader',
  'accountTransactions',
  'assetView',
  'everyone',
];

function seededClient(): QueryClient {
  const client = new QueryClient();
  for (const key of Object.values(ENTRIES)) client.setQueryData(key, { seeded: true });
  return client;
}

function invalidatedEntries(client: QueryClient): string[] {
  return Object.entries(ENTRIES)
    .filter(([, key]) => client.getQueryState(key)?.isInvalidated)
    .map(([name]) => name)
    .sort();
}

describe('invalidation groups', () => {
  it.each<[string, (client: QueryClient) => Promise<void>, string[]]>([
    ['views', invalidateViews, VIEWS],
    [
      'invalidateFinancials',
      (c) => invalidateFinancials(c, ACTIVE),
      ['accounts', 'assets', 'categories', 'parties', 'parties(other)', ...VIEWS],
    ],
    ['invalidateProfiles', invalidateProfiles, ['profiles', 'bootstrap', ...VIEWS]],
    ['invalidateBudget', invalidateBudget, ['budgetView']],
    ['invalidateFxRates', invalidateFxRates, ['fxRates', 'fxStatus', ...VIEWS]],
    [
      'invalidateSettings',
      invalidateSettings,
      ['settings', 'bootstrap', 'fxRates', 'fxStatus', ...VIEWS],
    ],
  ])('%s marks exactly its entries stale', async (_name, group, expected) => {
    const client = seededClient();
    expect(invalidatedEntries(client)).toEqual([]);
    await group(client);
    expect(invalidatedEntries(client)).toEqual([...expected].sort());
  });
});
