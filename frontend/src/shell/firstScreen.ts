declare global {
  interface Window {
    /** The native window's message channel; absent in a browser. */
    webkit?: {
      messageHandlers?: Record<string, { postMessage(message: string): void } | undefined>;
    };
  }
}

type Host = Pick<Window, 'webkit' | 'requestAnimationFrame' | 'setTimeout'>;

/**
 * Tells the native window, once per page, that the first screen with content has been painted
 * (the window logs it: the start-up measure ends there). A browser has nobody to tell.
 */
export function createFirstScreenReporter(host: Host | undefined): () => void {
  let reported = false;
  return () => {
    const channel = host?.webkit?.messageHandlers?.fernbook;
    if (reported || !host || !channel) return;
    reported = true;
    // The frame is painted after this callback; a task queued from it runs once it is.
    host.requestAnimationFrame(() => {
      host.setTimeout(() => {
        channel.postMessage('first-screen');
      }, 0);
    });
  };
}

export const reportFirstScreen = createFirstScreenReporter(
  typeof window === 'undefined' ? undefined : window,
);
