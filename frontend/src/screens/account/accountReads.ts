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

/**
 * The register, page by page; another page only follows a full one. It may start at a later
 * page (`from`, a multiple of the page size) to open at a row found elsewhere, and then reads
 * the pages before it as the list scrolls up.
 */
export function registerQuery(accountId: string, search: string, filter: RegisterFilter, from = 0) {
  return infiniteQueryOptions({
    queryKey: queryKeys.accountTransactions(accountId, search, filter, from),
    queryFn: ({ pageParam }) =>
      api.AccountView.Transactions(accountId, search, filter, REGISTER_PAGE, pageParam),
    initialPageParam: from,
    getNextPageParam: (last, _pages, lastOffset) =>
      last.length === REGISTER_PAGE ? lastOffset + REGISTER_PAGE : undefined,
    getPreviousPageParam: (_first, _pages, firstOffset) =>
      firstOffset > 0 ? Math.max(0, firstOffset - REGISTER_PAGE) : undefined,
  });
}

/** Where a row stands in its account's unfiltered register. */
export function registerPositionQuery(transactionId: string) {
  return queryOptions({
    queryKey: queryKeys.registerPosition(transactionId),
    queryFn: () => api.AccountView.RegisterPosition(transactionId),
    staleTime: 0,
    gcTime: 0,
    retry: false,
  });
}
