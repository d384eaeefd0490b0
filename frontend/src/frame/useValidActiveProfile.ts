import { useQuery } from '@tanstack/react-query';
import { useLayoutEffect } from 'react';
import { profilesQuery } from '../query/reads';
import { frameStore, useFrame } from './frameStore';
import { ALL_PROFILES } from './view';

/**
 * Keeps the active profile one that exists: a remembered profile may have been deleted, and
 * deleting the active one leaves the first remaining (or none).
 */
export function useValidActiveProfile(): void {
  const { data: profiles } = useQuery(profilesQuery);
  const activeId = useFrame((state) => state.activeProfileId);

  useLayoutEffect(() => {
    if (!profiles || activeId === ALL_PROFILES) return;
    if (profiles.some((profile) => profile.id === activeId)) return;
    frameStore.setActiveProfileId(profiles[0]?.id ?? '');
  }, [profiles, activeId]);
}
