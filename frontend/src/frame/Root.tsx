import { useQuery } from '@tanstack/react-query';
import { settingsQuery } from '../settings/settingsQuery';
import { ShellDialogHost } from '../shell/dialog/ShellDialogHost';
import { useTheme } from '../theme/useTheme';
import { Toaster } from '../toast/Toaster';
import { updateStatusQuery } from '../updates/updateStatusQuery';
import { bootstrapQuery } from './bootstrapQuery';
import { LoadingScreen } from './LoadingScreen';
import { PlaceholderFrame } from './PlaceholderFrame';
import { useFxUpdates } from './useFxUpdates';
import { useStartupRecord } from './useStartupRecord';

export function Root() {
  const settings = useQuery(settingsQuery);
  // A failed settings read falls back to the system theme rather than leaving it unapplied.
  useTheme(settings.data?.theme, !settings.isPending);
  const bootstrap = useQuery(bootstrapQuery);
  useQuery(updateStatusQuery);
  useFxUpdates();
  useStartupRecord(bootstrap.data);

  return (
    <>
      {bootstrap.isPending ? (
        <LoadingScreen />
      ) : bootstrap.data ? (
        <PlaceholderFrame record={bootstrap.data} />
      ) : null}
      <Toaster />
      <ShellDialogHost />
    </>
  );
}
