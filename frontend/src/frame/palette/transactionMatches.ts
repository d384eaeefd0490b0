import { keepPreviousData, queryOptions, useQueries, useQuery } from '@tanstack/react-query';
import { api } from '../../api/api';
import type { Profile, TransactionWithMeta } from '../../api/records';
import { queryKeys } from '../../query/keys';
import { accountsQuery } from '../../query/reads';
import { ALL_PROFILES } from '../view';

/** Transactions are searched from this many typed characters on. */
export const MIN_SEARCH_LENGTH = 2;
/** How many transactions the palette lists. */
export const MATCH_LIMIT = 8;

export interface TransactionMatch {
  tx: TransactionWithMeta;
  profileId: string;
  /** Its account's currency, which the amount is in. */
  currency: string;
}

/** The newest matches of several profiles' searches together. */
export function newestMatches(
  lists: readonly { profileId: string; rows: readonly TransactionWithMeta[] }[],
  limit: number,
): { tx: TransactionWithMeta; profileId: string }[] {
  return lists
    .flatMap(({ profileId, rows }) => rows.map((tx) => ({ tx, profileId })))
    .sort((a, b) => (a.tx.date < b.tx.date ? 1 : a.tx.date > b.tx.date ? -1 : 0))
    .slice(0, limit);
}

function transactionSearchQuery(profileIds: readonly string[], text: string) {
  return queryOptions({
    queryKey: queryKeys.transactionSearch(profileIds.join(','), text),
    queryFn: async () =>
      newestMatches(
        await Promise.all(
          profileIds.map(async (profileId) => ({
            profileId,
            rows: await api.Transactions.Search(profileId, text, MATCH_LIMIT, 0),
          })),
        ),
        MATCH_LIMIT,
      ),
    staleTime: 0,
    gcTime: 30_000,
  });
}

/**
 * The transactions a palette search finds: in the active profile, or in every profile from the
 * combined view. Sent at every keystroke (a search answers in milliseconds); the previous
 * matches stay until the next arrive, so the list does not flicker.
 */
export function useTransactionMatches(
  text: string,
  activeProfileId: string,
  profiles: readonly Profile[],
): { matches: TransactionMatch[]; searching: boolean } {
  const wanted = text.trim();
  const profileIds =
    activeProfileId === ALL_PROFILES ? profiles.map((profile) => profile.id) : [activeProfileId];
  const enabled = wanted.length >= MIN_SEARCH_LENGTH && profileIds.length > 0;
  const search = useQuery({
    ...transactionSearchQuery(profileIds, wanted),
    enabled,
    placeholderData: keepPreviousData,
  });
  const accounts = useQueries({
    queries: profileIds.map((profileId) => ({ ...accountsQuery(profileId), enabled })),
  });
  const currencyOf = new Map(
    accounts.flatMap((read) => (read.data ?? []).map((a) => [a.id, a.currency] as const)),
  );
  if (!enabled) return { matches: [], searching: false };
  return {
    matches: (search.data ?? []).map((match) => ({
      ...match,
      currency: currencyOf.get(match.tx.account_id) ?? 'usd',
    })),
    searching: search.isFetching,
  };
}
