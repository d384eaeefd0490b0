import { useId, type ReactNode } from 'react';

interface Props {
  title: string;
  lead: string;
  children: ReactNode;
}

export function SettingsSection({ title, lead, children }: Props) {
  const headingId = useId();
  return (
    <section className="card settings-section" aria-labelledby={headingId}>
      <div className="settings-section__head">
        <h2 id={headingId} className="settings-section__title">
          {title}
        </h2>
        <p className="settings-section__lead">{lead}</p>
      </div>
      <div className="settings-section__body">{children}</div>
    </section>
  );
}
