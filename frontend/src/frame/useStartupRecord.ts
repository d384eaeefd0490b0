import { useEffect, useLayoutEffect, useRef } from 'react';
import type { BootstrapDto } from '../api/records';
import { showToast } from '../toast/toastStore';
import { frameStore } from './frameStore';

/**
 * Acts on the bootstrap record: shows the data-folder warning (once per page, although the
 * record is re-read after profile and settings changes) and adopts the remembered profile
 * unless the user has already picked one.
 */
export function useStartupRecord(record: BootstrapDto | undefined): void {
  const warned = useRef(false);
  const warning = record?.data_dir_warning ?? '';
  const activeId = record?.active_profile_id ?? '';

  useEffect(() => {
    if (warning === '' || warned.current) return;
    warned.current = true;
    showToast('error', warning);
  }, [warning]);

  // Before the first paint of the frame, so that it never shows without its profile.
  useLayoutEffect(() => {
    if (activeId !== '' && frameStore.get().activeProfileId === '') {
      frameStore.setActiveProfileId(activeId);
    }
  }, [activeId]);
}
