import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useLayoutEffect, useRef } from 'react';
import type { BootstrapDto } from '../api/records';
import { queryKeys } from '../query/keys';
import { showToast } from '../toast/toastStore';
import { frameStore } from './frameStore';

/**
 * Acts on the bootstrap record: shows the data-folder warning (once per page, although the
 * record is re-read after profile and settings changes), adopts the remembered profile unless
 * the user has already picked one, and hands its profile list to the cache.
 */
export function useStartupRecord(record: BootstrapDto | undefined): void {
  const client = useQueryClient();
  const warned = useRef(false);
  const warning = record?.data_dir_warning ?? '';
  const activeId = record?.active_profile_id ?? '';
  const profiles = record?.profiles;

  useEffect(() => {
    if (warning === '' || warned.current) return;
    warned.current = true;
    showToast('error', warning);
  }, [warning]);

  // Before the first paint of the frame, so that it never shows without its profile: the
  // record holds the same list as the profiles read, which then need not be waited for.
  useLayoutEffect(() => {
    if (profiles !== undefined && client.getQueryData(queryKeys.profiles()) === undefined) {
      client.setQueryData(queryKeys.profiles(), profiles);
    }
    if (activeId !== '' && frameStore.get().activeProfileId === '') {
      frameStore.setActiveProfileId(activeId);
    }
  }, [client, profiles, activeId]);
}
