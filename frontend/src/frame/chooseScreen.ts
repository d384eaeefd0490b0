import { ALL_PROFILES, type View } from './view';

export type Screen = View | { kind: 'everyone' };

const KINDS: readonly string[] = ['dashboard', 'account', 'asset', 'budget', 'reports', 'settings'];

/**
 * What the main area shows: the combined view whenever every profile is chosen (except the
 * settings, which belong to no profile), else the view itself; a view of a kind we do not know
 * falls back to the dashboard.
 */
export function chooseScreen(activeProfileId: string, view: View): Screen {
  if (activeProfileId === ALL_PROFILES && view.kind !== 'settings') return { kind: 'everyone' };
  return KINDS.includes(view.kind) ? view : { kind: 'dashboard' };
}
