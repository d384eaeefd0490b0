import { useQuery } from '@tanstack/react-query';
import { Plus, Settings, Users } from 'lucide-react';
import { profilesQuery, updateStatusQuery } from '../../query/reads';
import { ProfileTile } from '../../ui/ProfileTile';
import { frameStore, useFrame } from '../frameStore';
import { ALL_PROFILES } from '../view';
import { RailButton } from './RailButton';
import './rail.css';

/** Everyone, one tile per profile, "Add profile", and at the bottom the app settings. */
export function ProfileRail() {
  const activeId = useFrame((state) => state.activeProfileId);
  const onSettings = useFrame((state) => state.view.kind === 'settings');
  const { data: profiles = [] } = useQuery(profilesQuery);
  const { data: update } = useQuery(updateStatusQuery);
  const updateAvailable = update?.available === true;

  return (
    <nav className="rail" aria-label="Profiles">
      <RailButton
        label="Everyone — combined"
        current={activeId === ALL_PROFILES && !onSettings}
        onClick={() => {
          frameStore.switchProfile(ALL_PROFILES);
        }}
      >
        <Users size={18} aria-hidden="true" />
      </RailButton>
      <div className="rail__separator" role="separator" />
      {profiles.map((profile) => (
        <RailButton
          key={profile.id}
          label={profile.name}
          ringed={profile.id === activeId}
          onClick={() => {
            frameStore.switchProfile(profile.id);
          }}
        >
          <ProfileTile initials={profile.initials} color={profile.color} />
        </RailButton>
      ))}
      <RailButton
        label="Add profile"
        onClick={() => {
          frameStore.openModal({ kind: 'edit_profile' });
        }}
      >
        <Plus size={18} aria-hidden="true" />
      </RailButton>
      <div className="rail__spacer" />
      <RailButton
        label={updateAvailable ? 'App settings · Update available' : 'App settings'}
        current={onSettings}
        onClick={() => {
          frameStore.setView({ kind: 'settings' });
        }}
      >
        <Settings size={18} aria-hidden="true" />
        {updateAvailable && <span className="rail__marker" aria-hidden="true" />}
      </RailButton>
    </nav>
  );
}
