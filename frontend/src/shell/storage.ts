import { bridgeRequest } from '../bridge/http';

declare global {
  interface Window {
    /** Injected into index.html by the backend as it serves the page. */
    __FERNBOOK_STORAGE__?: Record<string, unknown>;
  }
}

/**
 * Page storage kept by the backend rather than the browser: the bridge's origin (its port)
 * changes at every start, which would wipe localStorage. Reads come from the copy injected
 * into the page; writes update that copy at once and are sent on to the backend.
 */
export function createShellStorage(initial: Record<string, unknown> | undefined) {
  const values = new Map<string, string>();
  for (const [key, value] of Object.entries(initial ?? {})) {
    if (typeof value === 'string') values.set(key, value);
  }

  function get(key: string): string | null {
    return values.get(key) ?? null;
  }

  /** Stores `value` under `key`; null removes it. Unchanged values are not sent again. */
  async function set(key: string, value: string | null): Promise<void> {
    if (get(key) === value) return;
    if (value === null) values.delete(key);
    else values.set(key, value);
    await bridgeRequest('/api/shell/storage', { method: 'POST', body: { key, value } });
  }

  return { get, set };
}

export type ShellStorage = ReturnType<typeof createShellStorage>;

export const shellStorage: ShellStorage = createShellStorage(
  typeof window === 'undefined' ? undefined : window.__FERNBOOK_STORAGE__,
);
