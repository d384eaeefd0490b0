import { useId, type ReactNode } from 'react';

interface Props {
  title: string;
  /** Small buttons beside the title. */
  actions?: ReactNode;
  children: ReactNode;
}

export function SidebarSection({ title, actions, children }: Props) {
  const headingId = useId();
  return (
    <section className="sidebar-section" aria-labelledby={headingId}>
      <div className="sidebar-section__head">
        <h2 id={headingId} className="sidebar-section__title">
          {title}
        </h2>
        <div className="sidebar-section__actions">{actions}</div>
      </div>
      {children}
    </section>
  );
}
