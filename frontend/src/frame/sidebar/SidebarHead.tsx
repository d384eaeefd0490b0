import { useQuery } from '@tanstack/react-query';
import { Pencil } from 'lucide-react';
import { profilesQuery } from '../../query/reads';
import { IconButton } from '../../ui/IconButton';
import { frameStore } from '../frameStore';
import { useActiveProfile, useActiveProfileId } from '../useActiveProfile';
import { ALL_PROFILES } from '../view';
import { countOf } from '../../format/plural';

/** The active profile's name with its "Edit profile" button, or the combined view's title. */
export function SidebarHead() {
  const activeId = useActiveProfileId();
  const profile = useActiveProfile();
  const { data: profiles = [] } = useQuery(profilesQuery);

  if (activeId === ALL_PROFILES) {
    return (
      <div className="sidebar-head">
        <div className="sidebar-head__text">
          <p className="sidebar-head__name">Everyone</p>
          <p className="sidebar-head__line">Combined · {countOf(profiles.length, 'profile')}</p>
        </div>
      </div>
    );
  }
  return (
    <div className="sidebar-head">
      <div className="sidebar-head__text">
        <p className="sidebar-head__name">{profile?.name ?? '…'}</p>
      </div>
      {profile && (
        <IconButton
          label="Edit profile"
          onClick={() => {
            frameStore.openModal({ kind: 'edit_profile', profileId: profile.id });
          }}
        >
          <Pencil size={15} />
        </IconButton>
      )}
    </div>
  );
}
