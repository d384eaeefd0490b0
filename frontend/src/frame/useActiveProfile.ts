import { useQuery } from '@tanstack/react-query';
import type { Profile } from '../api/records';
import { profilesQuery } from '../query/reads';
import { useFrame } from './frameStore';
import { ALL_PROFILES } from './view';

/** The active profile's id; "all" for the combined view, "" before there is any profile. */
export function useActiveProfileId(): string {
  return useFrame((state) => state.activeProfileId);
}

/** The active profile's record; undefined in the combined view and while profiles load. */
export function useActiveProfile(): Profile | undefined {
  const id = useActiveProfileId();
  const { data: profiles } = useQuery(profilesQuery);
  return id === ALL_PROFILES ? undefined : profiles?.find((profile) => profile.id === id);
}

/** Base currency of the active profile (lower case); "usd" while the profile is not known. */
export function useBaseCurrency(): string {
  return useActiveProfile()?.base_currency ?? 'usd';
}
