import type { ImportConfig } from '../api/records';

/**
 * A family of cache keys: `key(...args)` builds one entry's key, `key.all` is the family's
 * prefix, which the invalidation groups match.
 */
function family<const Name extends string, Args extends unknown[], const Rest extends unknown[]>(
  name: Name,
  rest: (...args: Args) => Rest,
) {
  const all = [name] as const;
  const key = (...args: Args) => [name, ...rest(...args)] as const;
  return Object.assign(key, { all });
}

/** Every cache key of the page. */
export const queryKeys = {
  bootstrap: family('bootstrap', () => []),
  profiles: family('profiles', () => []),
  accounts: family('accounts', (profileId: string) => [profileId]),
  assets: family('assets', (profileId: string) => [profileId]),
  categories: family('categories', (profileId: string) => [profileId]),
  parties: family('parties', (profileId: string) => [profileId]),
  fxRates: family('fxRates', () => []),
  fxStatus: family('fxRates', () => ['status']),
  settings: family('settings', () => []),
  appVersion: family('appVersion', () => []),
  history: family('history', () => []),
  dataDir: family('dataDir', () => []),
  dashboard: family('dashboard', (profileId: string, year: number, month: number) => [
    profileId,
    year,
    month,
  ]),
  // In the dashboard's family, so that whatever makes the month's figures stale makes them stale.
  dashboardCategory: family(
    'dashboard',
    (profileId: string, year: number, month: number, categoryId: string) => [
      profileId,
      year,
      month,
      'category',
      categoryId,
    ],
  ),
  budgetView: family('budgetView', (profileId: string, year: number, month: number) => [
    profileId,
    year,
    month,
  ]),
  accountHeader: family('accountView', (accountId: string) => [accountId, 'header']),
  accountTransactions: family(
    'accountView',
    (accountId: string, search: string, filter: string, from = 0) => [
      accountId,
      'transactions',
      search,
      filter,
      from,
    ],
  ),
  registerPosition: family('accountView', (transactionId: string) => ['position', transactionId]),
  transactionSearch: family('transactionSearch', (profileId: string, text: string) => [
    profileId,
    text,
  ]),
  assetView: family('assetView', (assetId: string) => [assetId]),
  imports: family('imports', (accountId: string) => [accountId]),
  editedImportRows: family('editedImportRows', (importId: string) => [importId]),
  everyone: family('everyone', (year: number, month: number) => [year, month]),
  report: family(
    'report',
    (profileId: string, start: string, end: string, categoryIds: readonly string[]) => [
      profileId,
      start,
      end,
      categoryIds,
    ],
  ),
  importConfig: family('importConfig', (accountId: string) => [accountId]),
  importDetection: family(
    'importConfig',
    (accountId: string, path: string, start: ImportConfig) => [accountId, 'detect', path, start],
  ),
  importPreview: family('importConfig', (accountId: string, path: string, config: ImportConfig) => [
    accountId,
    'preview',
    path,
    config,
  ]),
  update: family('update', () => []),
  transaction: family('transaction', (id: string) => [id]),
  transferCandidates: family('transaction', (id: string) => [id, 'candidates']),
  category: family('category', (id: string) => [id]),
};
