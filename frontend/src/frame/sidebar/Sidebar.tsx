import { useActiveProfile, useActiveProfileId } from '../useActiveProfile';
import { ALL_PROFILES } from '../view';
import { AccountSection } from './AccountSection';
import { AssetSection } from './AssetSection';
import { ProfileList } from './ProfileList';
import { SidebarHead } from './SidebarHead';
import { SidebarNav } from './SidebarNav';
import './sidebar.css';

/** The profile's head, the navigation, and its accounts and assets (or, combined, the profiles). */
export function Sidebar() {
  const activeId = useActiveProfileId();
  const profile = useActiveProfile();
  return (
    <div className="sidebar">
      <SidebarHead />
      <SidebarNav />
      {activeId === ALL_PROFILES ? (
        <ProfileList />
      ) : (
        profile && (
          <>
            <AccountSection profileId={profile.id} base={profile.base_currency} />
            <AssetSection profileId={profile.id} base={profile.base_currency} />
          </>
        )
      )}
    </div>
  );
}
