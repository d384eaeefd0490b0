import { useSyncExternalStore } from 'react';
import { api } from '../api/api';
import { errorMessage } from '../toast/errorMessage';
import { showToast } from '../toast/toastStore';
import type { Modal } from './modal';
import { ALL_PROFILES, type View } from './view';

export interface FrameState {
  activeProfileId: string;
  view: View;
  modal: Modal | null;
  /** Shown or hidden with Control-B. */
  sidebarOpen: boolean;
  /** In a narrow window the sidebar opens over the screen instead, closed at first. */
  overlayOpen: boolean;
  /** An account whose statement import was asked for from elsewhere (the palette). */
  importRequest: string | null;
}

const initialState: FrameState = {
  activeProfileId: '',
  view: { kind: 'dashboard' },
  modal: null,
  sidebarOpen: true,
  overlayOpen: false,
  importRequest: null,
};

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
      update({ activeProfileId: id, view: { kind: 'dashboard' }, overlayOpen: false });
      if (id === ALL_PROFILES) return;
      remember(id).catch((reason: unknown) => {
        showToast('error', errorMessage(reason));
      });
    },
    setView: (view: View) => {
      update({ view, overlayOpen: false });
    },
    /** Replaces any open dialog. */
    openModal: (modal: Modal) => {
      update({ modal });
    },
    closeModal: () => {
      update({ modal: null });
    },
    /** Control-B and the header's button: the sidebar, or in a narrow window its overlay. */
    toggleSidebar: (narrow: boolean) => {
      if (narrow) update({ overlayOpen: !state.overlayOpen });
      else update({ sidebarOpen: !state.sidebarOpen });
    },
    closeOverlay: () => {
      update({ overlayOpen: false });
    },
    /** Opens the account and starts its statement import there. */
    requestImport: (accountId: string) => {
      update({
        view: { kind: 'account', id: accountId },
        overlayOpen: false,
        importRequest: accountId,
      });
    },
    /** The account screen has taken the request. */
    takeImportRequest: () => {
      update({ importRequest: null });
    },
    reset: () => {
      update(initialState);
    },
  };
}

export type FrameStore = ReturnType<typeof createFrameStore>;

export const frameStore: FrameStore = createFrameStore((id) => api.App.SetActiveProfile(id));

export function useFrame<T>(select: (state: FrameState) => T): T {
  return useSyncExternalStore(frameStore.subscribe, () => select(frameStore.get()));
}
