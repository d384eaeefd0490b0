import type { BootstrapDto } from '../api/records';
import { useFrame } from './frameStore';

/** Stand-in for the frame until the real screens land: shows what the bootstrap record holds. */
export function PlaceholderFrame({ record }: { record: BootstrapDto }) {
  const activeId = useFrame((s) => s.activeProfileId);
  const profiles = record.profiles ?? [];

  return (
    <main className="placeholder" data-testid="frame-placeholder">
      <div className="drag-strip" />
      <section className="card placeholder__card">
        <h1 className="placeholder__title">Fernbook</h1>
        {!record.onboarded || profiles.length === 0 ? (
          <p className="muted">No profiles yet</p>
        ) : (
          <ul className="placeholder__profiles" aria-label="Profiles">
            {profiles.map((profile) => (
              <li
                key={profile.id}
                className="placeholder__profile"
                aria-current={profile.id === activeId ? 'true' : undefined}
                data-testid="profile-name"
              >
                <span className="tile" style={{ background: profile.color }} aria-hidden="true">
                  {profile.initials}
                </span>
                {profile.name}
              </li>
            ))}
          </ul>
        )}
      </section>
    </main>
  );
}
