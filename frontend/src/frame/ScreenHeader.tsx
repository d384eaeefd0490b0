import { PanelLeft } from 'lucide-react';
import { useEffect, type ReactNode } from 'react';
import { reportFirstScreen } from '../shell/firstScreen';
import { IconButton } from '../ui/IconButton';
import { frameStore, useFrame } from './frameStore';
import { HistoryButtons } from './history/HistoryButtons';
import { useActiveProfile, useActiveProfileId } from './useActiveProfile';
import { useNarrowWindow } from './useNarrowWindow';
import { ALL_PROFILES } from './view';

interface Props {
  /** The screen's own crumbs after the profile's name, e.g. ["Reports", "Spending by Category"]. */
  trail: readonly string[];
  /** The screen's buttons, on the right. */
  actions?: ReactNode;
}

/** Every screen's first line: the sidebar button, the breadcrumb and the screen's actions. */
export function ScreenHeader({ trail, actions }: Props) {
  const narrow = useNarrowWindow();
  const activeId = useActiveProfileId();
  const profile = useActiveProfile();
  const sidebarShown = useFrame((state) => (narrow ? state.overlayOpen : state.sidebarOpen));
  const onSettings = useFrame((state) => state.view.kind === 'settings');
  const owner = activeId === ALL_PROFILES ? 'Everyone' : profile?.name;
  const crumbs = owner === undefined ? trail : [owner, ...trail];
  useEffect(reportFirstScreen, []);

  return (
    <header className="screen-header">
      {(!onSettings || narrow) && (
        <IconButton
          label={sidebarShown ? 'Hide sidebar' : 'Show sidebar'}
          aria-expanded={sidebarShown}
          onClick={() => {
            frameStore.toggleSidebar(narrow);
          }}
        >
          <PanelLeft size={17} aria-hidden="true" />
        </IconButton>
      )}
      <nav aria-label="Breadcrumb" className="breadcrumb">
        <ol>
          {crumbs.map((crumb, index) => (
            <li
              key={`${index}:${crumb}`}
              aria-current={index === crumbs.length - 1 ? 'page' : undefined}
            >
              {index > 0 && (
                <span className="breadcrumb__separator" aria-hidden="true">
                  /
                </span>
              )}
              {crumb}
            </li>
          ))}
        </ol>
      </nav>
      <div className="screen-header__actions">
        <HistoryButtons />
        {actions}
      </div>
    </header>
  );
}
