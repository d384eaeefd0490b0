import { queryOptions } from '@tanstack/react-query';
import type { SettingsMap } from '../api/records';
import { call } from '../bridge/call';
import { queryKeys } from '../query/keys';

export const settingsQuery = queryOptions({
  queryKey: queryKeys.settings(),
  queryFn: async (): Promise<SettingsMap> =>
    (await call<SettingsMap | null>('AppSettings', 'GetAll')) ?? {},
});
