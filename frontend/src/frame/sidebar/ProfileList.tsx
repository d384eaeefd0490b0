import { useQuery } from '@tanstack/react-query';
import { profilesQuery } from '../../query/reads';
import { ProfileTile } from '../../ui/ProfileTile';
import { frameStore } from '../frameStore';
import { SidebarSection } from './SidebarSection';

/** In the combined view: every profile, each a way into it. */
export function ProfileList() {
  const { data: profiles = [] } = useQuery(profilesQuery);
  return (
    <SidebarSection title="Profiles">
      <ul className="holdings">
        {profiles.map((profile) => (
          <li key={profile.id}>
            <button
              type="button"
              className="holding"
              onClick={() => {
                frameStore.switchProfile(profile.id);
              }}
            >
              <ProfileTile initials={profile.initials} color={profile.color} size="small" />
              <span className="holding__name">{profile.name}</span>
              <span className="holding__figures muted">{profile.base_currency.toUpperCase()}</span>
            </button>
          </li>
        ))}
      </ul>
    </SidebarSection>
  );
}
