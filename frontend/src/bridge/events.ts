import { getToken } from './token';

type Handler = (data: unknown) => void;

interface Source {
  addEventListener(name: string, listener: (event: MessageEvent<string>) => void): void;
  removeEventListener(name: string, listener: (event: MessageEvent<string>) => void): void;
}

function parse(raw: string): unknown {
  try {
    return JSON.parse(raw) as unknown;
  } catch {
    return raw;
  }
}

/**
 * One event stream per page, opened on first use and kept for the page's life
 * (EventSource reconnects by itself when the backend comes back).
 */
export function createEventHub(open: () => Source) {
  let source: Source | null = null;
  const handlers = new Map<string, Set<Handler>>();
  const listeners = new Map<string, (event: MessageEvent<string>) => void>();

  function listen(name: string): Set<Handler> {
    const subscribers = new Set<Handler>();
    const listener = (event: MessageEvent<string>) => {
      const data = parse(event.data);
      // Copy: a handler may unsubscribe while we iterate.
      for (const h of [...subscribers]) h(data);
    };
    source ??= open();
    source.addEventListener(name, listener);
    handlers.set(name, subscribers);
    listeners.set(name, listener);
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

export const onEvent = createEventHub(
  () => new EventSource(`/api/events?token=${encodeURIComponent(getToken())}`),
);
