import { queryOptions } from '@tanstack/react-query';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';

/** Read again whenever the rates section is shown: it tells how old the rates are. */
export const fxStatusQuery = queryOptions({
  queryKey: queryKeys.fxStatus(),
  queryFn: () => api.Fx.Status(),
  staleTime: 0,
  refetchOnMount: 'always',
});

export const dataDirQuery = queryOptions({
  queryKey: queryKeys.dataDir(),
  queryFn: () => api.App.GetDataDirInfo(),
});

/** The running build's version never changes while the page lives. */
export const appVersionQuery = queryOptions({
  queryKey: queryKeys.appVersion(),
  queryFn: () => api.App.GetAppVersion(),
  staleTime: Infinity,
});
