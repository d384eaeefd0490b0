import { useQuery } from '@tanstack/react-query';
import { lazy, Suspense } from 'react';
import { bootstrapQuery, settingsQuery, updateStatusQuery } from '../query/reads';
import { ShellDialogHost } from '../shell/dialog/ShellDialogHost';
import { useTheme } from '../theme/useTheme';
import { Toaster } from '../toast/Toaster';
import { TooltipProvider } from '../ui/Tooltip';
import { Frame } from './Frame';
import { LoadingScreen } from './LoadingScreen';
import { useDataChanges } from './useDataChanges';
import { useFxUpdates } from './useFxUpdates';
import { useStartupRecord } from './useStartupRecord';

// Shown once per installation: not part of the page's first load.
const Onboarding = lazy(() =>
  import('../screens/onboarding/Onboarding').then((m) => ({ default: m.Onboarding })),
);

export function Root() {
  const settings = useQuery(settingsQuery);
  // A failed settings read falls back to the system theme rather than leaving it unapplied.
  useTheme(settings.data?.theme, !settings.isPending);
  const bootstrap = useQuery(bootstrapQuery);
  useQuery(updateStatusQuery);
  useDataChanges();
  useFxUpdates();
  useStartupRecord(bootstrap.data);

  return (
    <TooltipProvider delayDuration={500}>
      {bootstrap.isPending ? (
        <LoadingScreen />
      ) : bootstrap.data?.onboarded ? (
        <Frame />
      ) : bootstrap.data ? (
        <Suspense fallback={<LoadingScreen />}>
          <Onboarding />
        </Suspense>
      ) : null}
      <Toaster />
      <ShellDialogHost />
    </TooltipProvider>
  );
}
