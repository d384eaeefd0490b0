import { useSyncExternalStore } from 'react';
import { call } from '../bridge/call';
import { errorMessage } from '../toast/errorMessage';
import { showToast } from '../toast/toastStore';

/** "all" selects the combined view of every profile. */
export const ALL_PROFILES = 'all';

export type View =
  | { kind: 'dashboard' }
  | { kind: 'account'; id: string }
  | { kind: 'asset'; id: string }
  | { kind: 'budget' }
  | { kind: 'reports'; id?: string }
  | { kind: 'settings' };

export interface Modal {
  kind: string;
  [arg: string]: unknown;
}

export interface FrameState {
  activeProfileId: string;
  view: View;
  modal: Modal | null;
}

const initialState: FrameState = { activeProfileId: '', view: { kind: 'dashboard' }, modal: null };

/** Which profile and screen the page shows, and its one open dialog. Lost on reload by design. */
export function createFrameStore(remember: (profileId: string) => Promise<unknown>) {
  let state = initialState;
  const listeners = new Set<() => void>();

  function update(patch: Partial<FrameState>) {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener();
  }

  return {
    get: (): FrameState => state,
    subscribe: (listener: () => void): (() => void) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    setActiveProfileId: (activeProfileId: string) => {
      update({ activeProfileId });
    },
    /** Lands on the profile's dashboard; the next start opens the same profile. */
    switchProfile: (id: string) => {
      update({ activeProfileId: id, view: { kind: 'dashboard' } });
      if (id === ALL_PROFILES) return;
      remember(id).catch((reason: unknown) => {
        showToast('error', errorMessage(reason));
      });
    },
    setView: (view: View) => {
      update({ view });
    },
    openModal: (modal: Modal) => {
      update({ modal });
    },
    closeModal: () => {
      update({ modal: null });
    },
    reset: () => {
      update(initialState);
    },
  };
}

export type FrameStore = ReturnType<typeof createFrameStore>;

export const frameStore: FrameStore = createFrameStore((id) =>
  call<null>('App', 'SetActiveProfile', id),
);

export function useFrame<T>(select: (state: FrameState) => T): T {
  return useSyncExternalStore(frameStore.subscribe, () => select(frameStore.get()));
}
