import { getToken } from './token';

type Handler = (data: unknown) => void;
type Listener = (event: MessageEvent<string>) => void;

interface Source {
  addEventListener(name: string, listener: Listener): void;
  removeEventListener(name: string, listener: Listener): void;
  close(): void;
}

/** Waits before each new attempt to reach a backend that went away; the last one repeats. */
export const RECONNECT_DELAYS_MS = [250, 500, 1000, 2000] as const;

function parse(raw: string): unknown {
  try {
    return JSON.parse(raw) as unknown;
  } catch {
    return raw;
  }
}

/**
 * One event stream per page, opened on first use and kept for the page's life. When the backend
 * goes away (it quit, or it is starting again on a moved data folder, on the same address) the
 * stream is opened anew until it answers, and `onReconnected` runs once it does: what the page
 * shows may have changed meanwhile. The browser's own retry is not relied on, since it waits
 * seconds and gives up for good on some failures.
 */
export function createEventHub(open: () => Source, onReconnected: () => void = () => undefined) {
  let source: Source | null = null;
  let retry: ReturnType<typeof setTimeout> | null = null;
  let failures = 0;
  const handlers = new Map<string, Set<Handler>>();
  const listeners = new Map<string, Listener>();

  function connect(): Source {
    const opened = open();
    for (const [name, listener] of listeners) opened.addEventListener(name, listener);
    opened.addEventListener('open', () => {
      const wasLost = failures > 0;
      failures = 0;
      if (wasLost) onReconnected();
    });
    opened.addEventListener('error', () => {
      opened.close();
      if (source !== opened) return;
      source = null;
      const delay = RECONNECT_DELAYS_MS[Math.min(failures, RECONNECT_DELAYS_MS.length - 1)];
      failures += 1;
      retry = setTimeout(() => {
        retry = null;
        source = connect();
      }, delay);
    });
    return opened;
  }

  function listen(name: string): Set<Handler> {
    const subscribers = new Set<Handler>();
    const listener: Listener = (event) => {
      const data = parse(event.data);
      // Copy: a handler may unsubscribe while we iterate.
      for (const h of [...subscribers]) h(data);
    };
    handlers.set(name, subscribers);
    listeners.set(name, listener);
    // Between attempts the listener waits in the map for the next stream.
    if (source) source.addEventListener(name, listener);
    else if (retry === null) source = connect();
    return subscribers;
  }

  function unlisten(name: string) {
    const listener = listeners.get(name);
    if (listener && source) source.removeEventListener(name, listener);
    handlers.delete(name);
    listeners.delete(name);
  }

  /** Calls `handler` with each event's parsed data; returns the unsubscribe function. */
  return function onEvent(name: string, handler: Handler): () => void {
    const subscribers = handlers.get(name) ?? listen(name);
    subscribers.add(handler);
    return () => {
      subscribers.delete(handler);
      if (subscribers.size === 0 && handlers.get(name) === subscribers) unlisten(name);
    };
  };
}

const reconnectHandlers = new Set<() => void>();

export const onEvent = createEventHub(
  () => new EventSource(`/api/events?token=${encodeURIComponent(getToken())}`),
  () => {
    for (const h of [...reconnectHandlers]) h();
  },
);

/** Runs `handler` each time the page reaches the backend again after losing it. */
export function onReconnect(handler: () => void): () => void {
  reconnectHandlers.add(handler);
  return () => {
    reconnectHandlers.delete(handler);
  };
}
