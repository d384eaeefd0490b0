import { useMutation, useQueryClient } from '@tanstack/react-query';
import { api } from '../../api/api';
import type { SettingsMap } from '../../api/records';
import { readBack } from '../../query/families';
import { settingsQuery } from '../../query/reads';

const SET_SETTING = ['settings', 'set'] as const;

/**
 * Writes one setting. The page shows the new value at once; a failure reads the stored one back.
 * Quick changes (the arrow keys through a choice) are sent one at a time in the order made, so
 * the value shown last is the one stored, and settings are read back only after the last of
 * them (the writes hold the family): an earlier write's read-back would show a value already
 * replaced.
 */
export function useSetSetting() {
  const client = useQueryClient();
  return useMutation({
    mutationKey: SET_SETTING,
    scope: { id: SET_SETTING.join(':') },
    meta: { holds: ['settings'] },
    mutationFn: ({ key, value }: { key: string; value: string }) => api.AppSettings.Set(key, value),
    onMutate: async ({ key, value }) => {
      await client.cancelQueries({ queryKey: settingsQuery.queryKey });
      client.setQueryData(settingsQuery.queryKey, (old: SettingsMap | undefined) => ({
        ...old,
        [key]: value,
      }));
    },
    onSettled: () =>
      client.isMutating({ mutationKey: SET_SETTING }) > 1
        ? undefined
        : readBack(client, ['settings']),
  });
}
