/**
 * Every cache key of the page. Keys are lists whose first element names the family, so that the
 * invalidation groups can match families by prefix.
 */
export const queryKeys = {
  bootstrap: () => ['bootstrap'] as const,
  profiles: () => ['profiles'] as const,
  accounts: (profileId: string) => ['accounts', profileId] as const,
  assets: (profileId: string) => ['assets', profileId] as const,
  categories: (profileId: string) => ['categories', profileId] as const,
  parties: (profileId: string) => ['parties', profileId] as const,
  fxRates: () => ['fxRates'] as const,
  fxStatus: () => ['fxRates', 'status'] as const,
  settings: () => ['settings'] as const,
  appVersion: () => ['appVersion'] as const,
  dataDir: () => ['dataDir'] as const,
  dashboard: (profileId: string, year: number, month: number) =>
    ['dashboard', profileId, year, month] as const,
  budgetView: (profileId: string, year: number, month: number) =>
    ['budgetView', profileId, year, month] as const,
  accountHeader: (accountId: string) => ['accountView', accountId, 'header'] as const,
  accountTransactions: (accountId: string, search: string, filter: string) =>
    ['accountView', accountId, 'transactions', search, filter] as const,
  assetView: (assetId: string) => ['assetView', assetId] as const,
  everyone: (year: number, month: number) => ['everyone', year, month] as const,
  report: (profileId: string, start: string, end: string, categoryIds: readonly string[]) =>
    ['report', profileId, start, end, categoryIds] as const,
  update: () => ['update'] as const,
  transaction: (id: string) => ['transaction', id] as const,
  category: (id: string) => ['category', id] as const,
};
