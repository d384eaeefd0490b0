import './reports.css';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { SpendingByCategory } from './SpendingByCategory';

/** The category report; its filters are the profile's own, so each profile starts afresh. */
export function ReportsScreen() {
  const profile = useActiveProfile();
  if (!profile) return <LoadingScreen />;
  return <SpendingByCategory key={profile.id} profile={profile} />;
}
