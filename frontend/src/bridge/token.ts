const STORAGE_KEY = 'fernbook-token';

let current: string | null = null;

/**
 * Takes the run's token from the address fragment (`#token=…`) or, on a reload, from
 * sessionStorage, and removes it from the address bar so it does not linger in history.
 */
export function initToken(win: Window = window): string {
  const params = new URLSearchParams(win.location.hash.replace(/^#/, ''));
  const fromHash = params.get('token');
  if (fromHash) {
    win.sessionStorage.setItem(STORAGE_KEY, fromHash);
    params.delete('token');
    const rest = params.toString();
    const { pathname, search } = win.location;
    win.history.replaceState(win.history.state, '', pathname + search + (rest ? `#${rest}` : ''));
    current = fromHash;
  } else {
    current = win.sessionStorage.getItem(STORAGE_KEY) ?? '';
  }
  return current;
}

export function getToken(): string {
  return current ?? initToken();
}

export function authHeader(): Record<string, string> {
  return { Authorization: `Bearer ${getToken()}` };
}
