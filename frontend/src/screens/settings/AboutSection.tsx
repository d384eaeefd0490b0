import { useQuery } from '@tanstack/react-query';
import { api } from '../../api/api';
import { useWrite } from '../../query/useWrite';
import { SettingsSection } from './SettingsSection';
import { appVersionQuery } from './settingsReads';

// The same address as the build setting FERNBOOK_SUPPORT_EMAIL, which the backend mails to.
const SUPPORT_EMAIL = 'support@fernbook.invalid';

export function AboutSection() {
  const { data: version } = useQuery(appVersionQuery);
  const mail = useWrite(() => api.App.OpenSupportEmail());
  return (
    <SettingsSection title="About" lead="Version and support for this install.">
      <p>
        <strong>Fernbook</strong>{' '}
        <span className="muted">{version === undefined ? '' : `v${version || 'dev'}`}</span>
      </p>
      <p>
        Need help?{' '}
        <a
          href={`mailto:${SUPPORT_EMAIL}`}
          onClick={(event) => {
            // The backend opens the user's mail program; the page would only navigate away.
            event.preventDefault();
            mail.mutate(undefined);
          }}
        >
          {SUPPORT_EMAIL}
        </a>
      </p>
    </SettingsSection>
  );
}
