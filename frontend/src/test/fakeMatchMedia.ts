import { vi } from 'vitest';

/** Installs a controllable `prefers-color-scheme: dark` media query. */
export function stubSystemDark(initial: boolean) {
  const listeners = new Set<() => void>();
  const media = {
    matches: initial,
    media: '(prefers-color-scheme: dark)',
    addEventListener: (_type: 'change', listener: () => void) => listeners.add(listener),
    removeEventListener: (_type: 'change', listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal(
    'matchMedia',
    vi.fn(() => media),
  );
  return {
    set(dark: boolean) {
      media.matches = dark;
      for (const listener of [...listeners]) listener();
    },
    listenerCount: () => listeners.size,
  };
}
