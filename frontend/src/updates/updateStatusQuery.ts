import { queryOptions } from '@tanstack/react-query';
import type { UpdateStatus } from '../api/records';
import { call } from '../bridge/call';
import { queryKeys } from '../query/keys';

export const UPDATE_CHECK_INTERVAL_MS = 24 * 60 * 60 * 1000;

/** Read at start without forcing a check, then daily, also while the window is in the background. */
export const updateStatusQuery = queryOptions({
  queryKey: queryKeys.update(),
  queryFn: () => call<UpdateStatus>('Updates', 'GetUpdateStatus', false),
  staleTime: Infinity,
  refetchInterval: UPDATE_CHECK_INTERVAL_MS,
  refetchIntervalInBackground: true,
});
