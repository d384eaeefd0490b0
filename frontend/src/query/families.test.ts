// @vitest-environment jsdom
import { QueryClient, QueryObserver, type QueryKey } from '@tanstack/react-query';
import { describe, expect, it, vi } from 'vitest';
import { applyChange, readBack } from './families';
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
  importConfig: k.importConfig('a_1'),
  imports: k.imports('a_1'),
  update: k.update(),
  transaction: k.transaction('t_1'),
  transferCandidates: k.transferCandidates('t_1'),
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
const FIGURES = [...VIEWS, 'report'];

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

describe('a change announced by the backend', () => {
  it.each<[string[], string | undefined, string[]]>([
    [['transactions'], ACTIVE, ['accounts', 'parties', 'parties(other)', 'imports', ...FIGURES]],
    // A write that names no profile may have touched any profile's lists.
    [
      ['transactions'],
      undefined,
      ['accounts', 'accounts(other)', 'parties', 'parties(other)', 'imports', ...FIGURES],
    ],
    [['accounts'], ACTIVE, ['accounts', ...FIGURES]],
    [['assets'], ACTIVE, ['assets', ...VIEWS]],
    [['categories'], ACTIVE, ['categories', ...FIGURES]],
    [['profiles'], undefined, ['profiles', 'bootstrap', ...FIGURES]],
    [['active_profile'], ACTIVE, ['bootstrap']],
    [['budgets'], ACTIVE, ['budgetView', 'dashboard']],
    [['planned'], ACTIVE, ['budgetView']],
    [['settings'], undefined, ['settings', 'bootstrap', 'fxRates', 'fxStatus', ...FIGURES]],
    [['fx'], undefined, ['fxRates', 'fxStatus', ...FIGURES]],
    // The mapping dialog reads its configuration afresh on every opening.
    [['import_configs'], ACTIVE, []],
    [['imports'], ACTIVE, ['imports']],
    [
      ['categories', 'transactions', 'budgets', 'planned'],
      ACTIVE,
      ['categories', 'accounts', 'parties', 'parties(other)', 'imports', ...FIGURES],
    ],
    // A family this page does not know yet changes nothing it shows.
    [['tags'], ACTIVE, []],
  ])('to %j of profile %s marks exactly its entries stale', async (families, profile, expected) => {
    const client = seededClient();
    await applyChange(client, { id: 'chg_1', families, profile });
    expect(invalidatedEntries(client)).toEqual([...expected].sort());
  });

  it('reads again what is on screen, but a family a pending write holds only after it', async () => {
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity } } });
    const reads = { settings: vi.fn(() => ({ theme: 'dark' })), accounts: vi.fn(() => []) };
    const observers = [
      new QueryObserver(client, { queryKey: k.settings(), queryFn: reads.settings }),
      new QueryObserver(client, { queryKey: k.accounts(ACTIVE), queryFn: reads.accounts }),
    ];
    const stop = observers.map((o) => o.subscribe(() => undefined));
    await vi.waitFor(() => {
      expect(client.getQueryState(k.accounts(ACTIVE))?.status).toBe('success');
      expect(client.getQueryState(k.settings())?.status).toBe('success');
    });
    void client
      .getMutationCache()
      .build(client, {
        mutationFn: () => new Promise(() => undefined),
        meta: { holds: ['settings'] },
      })
      .execute(undefined);

    await applyChange(client, { id: 'chg_2', families: ['settings', 'transactions'] });
    expect(reads.accounts).toHaveBeenCalledTimes(2);
    expect(reads.settings).toHaveBeenCalledTimes(1);
    expect(client.getQueryState(k.settings())?.isInvalidated).toBe(true);

    await readBack(client, ['settings']);
    expect(reads.settings).toHaveBeenCalledTimes(2);
    for (const unsubscribe of stop) unsubscribe();
  });
});
