import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import type { SettingsMap } from '../api/records';
import { settingsQuery } from '../query/reads';
import { TooltipProvider } from '../ui/Tooltip';

/**
 * A wrapper for `render` whose query cache already holds these settings, so fields read the
 * user's formats without a backend, inside the providers the page puts around everything. A new
 * client per call, never refetching.
 */
export function withSettings(settings: SettingsMap) {
  const client = new QueryClient({
    defaultOptions: { queries: { retry: false, staleTime: Infinity } },
  });
  client.setQueryData(settingsQuery.queryKey, settings);
  return function SettingsProvider({ children }: { children: ReactNode }) {
    return (
      <QueryClientProvider client={client}>
        <TooltipProvider>{children}</TooltipProvider>
      </QueryClientProvider>
    );
  };
}
