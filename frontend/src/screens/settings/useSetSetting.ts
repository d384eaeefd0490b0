import { useMutation, useQueryClient } from '@tanstack/react-query';
import { api } from '../../api/api';
import type { SettingsMap } from '../../api/records';
import { invalidateSettings } from '../../query/invalidation';
import { settingsQuery } from '../../query/reads';

/** Writes one setting. The page shows the new value at once; a failure reads the stored one back. */
export function useSetSetting() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ key, value }: { key: string; value: string }) => api.AppSettings.Set(key, value),
    onMutate: ({ key, value }) => {
      client.setQueryData(settingsQuery.queryKey, (old: SettingsMap | undefined) => ({
        ...old,
        [key]: value,
      }));
    },
    onSettled: () => invalidateSettings(client),
  });
}
