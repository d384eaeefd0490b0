import { useSyncExternalStore } from 'react';

const NARROW = '(max-width: 767px)';

function media(): MediaQueryList | null {
  return typeof window.matchMedia === 'function' ? window.matchMedia(NARROW) : null;
}

function subscribe(onChange: () => void): () => void {
  const list = media();
  list?.addEventListener('change', onChange);
  return () => list?.removeEventListener('change', onChange);
}

/** Below 768 pixels the rail is hidden and the sidebar opens over the screen. */
export function useNarrowWindow(): boolean {
  return useSyncExternalStore(subscribe, () => media()?.matches ?? false);
}
