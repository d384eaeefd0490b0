import { vi } from 'vitest';

const DARK = '(prefers-color-scheme: dark)';

function fakeMedia(query: string, matches: boolean) {
  const listeners = new Set<() => void>();
  return {
    matches,
    media: query,
    addEventListener: (_type: 'change', listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: 'change', listener: () => void) => listeners.delete(listener),
    listeners,
  };
}

/**
 * Installs a controllable `prefers-color-scheme: dark` media query; every other query (such as
 * the narrow-window one) does not match.
 */
export function stubSystemDark(initial: boolean) {
  const dark = fakeMedia(DARK, initial);
  const others = new Map<string, ReturnType<typeof fakeMedia>>();
  vi.stubGlobal(
    'matchMedia',
    vi.fn((query: string) => {
      if (query === DARK) return dark;
      let media = others.get(query);
      if (!media) {
        media = fakeMedia(query, false);
        others.set(query, media);
      }
      return media;
    }),
  );
  return {
    set(value: boolean) {
      dark.matches = value;
      for (const listener of [...dark.listeners]) listener();
    },
    listenerCount: () => dark.listeners.size,
  };
}
