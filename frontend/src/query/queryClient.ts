import { MutationCache, QueryCache, QueryClient } from '@tanstack/react-query';
import type { Family } from '../api/operations';
import { errorMessage } from '../toast/errorMessage';
import { showToast } from '../toast/toastStore';

/** Per-read and per-write options for how a failure is reported. */
export interface CallMeta extends Record<string, unknown> {
  /** Put before the message, e.g. "Bootstrap failed: ". */
  errorPrefix?: string;
  /** The caller shows the failure itself. */
  silent?: boolean;
  /**
   * Families a write shows ahead of the backend: while it is pending, changes to them only mark
   * what shows them stale, and the write reads them back itself (see applyChange).
   */
  holds?: readonly Family[];
}

declare module '@tanstack/react-query' {
  interface Register {
    queryMeta: CallMeta;
    mutationMeta: CallMeta;
  }
}

export type FailureReporter = (message: string) => void;

const reportAsToast: FailureReporter = (message) => {
  showToast('error', message);
};

function report(onFailure: FailureReporter, error: unknown, meta: CallMeta | undefined) {
  if (meta?.silent) return;
  onFailure((meta?.errorPrefix ?? '') + errorMessage(error));
}

/**
 * The page's cache of backend reads. Failures are reported once per failed call: the query cache
 * fires after the last retry, so a read that fails twice shows one toast.
 */
export function createQueryClient(onFailure: FailureReporter = reportAsToast): QueryClient {
  return new QueryClient({
    queryCache: new QueryCache({
      onError: (error, query) => {
        report(onFailure, error, query.meta);
      },
    }),
    mutationCache: new MutationCache({
      onError: (error, _variables, _context, mutation) => {
        report(onFailure, error, mutation.meta);
      },
    }),
    defaultOptions: {
      queries: {
        staleTime: 30_000,
        gcTime: 5 * 60_000,
        refetchOnWindowFocus: false,
        refetchOnReconnect: false,
        retry: 1,
      },
      mutations: { retry: false },
    },
  });
}
