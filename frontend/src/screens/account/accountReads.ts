import { infiniteQueryOptions, keepPreviousData, queryOptions } from '@tanstack/react-query';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';

export const REGISTER_PAGE = 50;

/** "" (all), "unreviewed" or "uncategorized". */
export type RegisterFilter = '' | 'unreviewed' | 'uncategorized';

export function accountHeaderQuery(accountId: string) {
  return queryOptions({
    queryKey: queryKeys.accountHeader(accountId),
    queryFn: () => api.AccountView.Header(accountId),
    // Moving to another account keeps the last header until the new one arrives.
    placeholderData: keepPreviousData,
  });
}

/** The register, page by page; another page only follows a full one. */
export function registerQuery(accountId: string, search: string, filter: RegisterFilter) {
  return infiniteQueryOptions({
    queryKey: queryKeys.accountTransactions(accountId, search, filter),
    queryFn: ({ pageParam }) =>
      api.AccountView.Transactions(accountId, search, filter, REGISTER_PAGE, pageParam),
    initialPageParam: 0,
    getNextPageParam: (last, pages) =>
      last.length === REGISTER_PAGE ? pages.reduce((n, page) => n + page.length, 0) : undefined,
  });
}
