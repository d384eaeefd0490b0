import { queryOptions } from '@tanstack/react-query';
import { api } from '../api/api';
import type { SettingsMap } from '../api/records';
import { queryKeys } from './keys';

// The reads that the frame, several screens and the dialogs share. A read that only one screen
// or dialog makes lives beside it.

export const bootstrapQuery = queryOptions({
  queryKey: queryKeys.bootstrap(),
  queryFn: () => api.App.Bootstrap(),
  meta: { errorPrefix: 'Bootstrap failed: ' },
});

export const profilesQuery = queryOptions({
  queryKey: queryKeys.profiles(),
  queryFn: () => api.Profiles.List(),
});

export function accountsQuery(profileId: string) {
  return queryOptions({
    queryKey: queryKeys.accounts(profileId),
    queryFn: () => api.Accounts.ListByProfile(profileId),
  });
}

export function assetsQuery(profileId: string) {
  return queryOptions({
    queryKey: queryKeys.assets(profileId),
    queryFn: () => api.Assets.ListByProfile(profileId),
  });
}

export function categoriesQuery(profileId: string) {
  return queryOptions({
    queryKey: queryKeys.categories(profileId),
    queryFn: () => api.Categories.ListByProfile(profileId),
  });
}

/** The value of one unit of each currency in the base currency. */
export const fxRatesQuery = queryOptions({
  queryKey: queryKeys.fxRates(),
  queryFn: () => api.Fx.LatestAll(),
});

export const settingsQuery = queryOptions({
  queryKey: queryKeys.settings(),
  queryFn: (): Promise<SettingsMap> => api.AppSettings.GetAll(),
});

export const UPDATE_CHECK_INTERVAL_MS = 24 * 60 * 60 * 1000;

/** Read at start without forcing a check, then daily, also while the window is in the background. */
export const updateStatusQuery = queryOptions({
  queryKey: queryKeys.update(),
  queryFn: () => api.Updates.GetUpdateStatus(false),
  staleTime: Infinity,
  refetchInterval: UPDATE_CHECK_INTERVAL_MS,
  refetchIntervalInBackground: true,
});

/** One month of the profile's figures; the dashboard and its category dialog share it. */
export function dashboardQuery(profileId: string, year: number, month: number) {
  return queryOptions({
    queryKey: queryKeys.dashboard(profileId, year, month),
    queryFn: () => api.Dashboard.View(profileId, year, month),
  });
}
