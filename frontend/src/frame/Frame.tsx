import { lazy, Suspense } from 'react';
import { ModalHost } from './ModalHost';
import { useFrame } from './frameStore';
import { ProfileRail } from './rail/ProfileRail';
import { ScreenSwitch } from './ScreenSwitch';
import { Sidebar } from './sidebar/Sidebar';
import { useNarrowWindow } from './useNarrowWindow';
import { useSidebarShortcut } from './useSidebarShortcut';
import { useValidActiveProfile } from './useValidActiveProfile';
import './frame.css';

// Only narrow windows open the sidebar over the screen.
const SidebarOverlay = lazy(() =>
  import('./SidebarOverlay').then((m) => ({ default: m.SidebarOverlay })),
);

/**
 * The window's layout: a drag strip across the top, then the profile rail, the sidebar and the
 * chosen screen. Narrow windows drop the rail and open both over the screen instead.
 */
export function Frame() {
  const narrow = useNarrowWindow();
  const sidebarOpen = useFrame((state) => state.sidebarOpen);
  const onSettings = useFrame((state) => state.view.kind === 'settings');
  useSidebarShortcut(narrow);
  useValidActiveProfile();

  return (
    <div className="frame">
      <div className="drag-strip" />
      <div className="frame__body">
        {!narrow && <ProfileRail />}
        {!narrow && sidebarOpen && !onSettings && <Sidebar />}
        <main className="frame__main">
          <ScreenSwitch />
        </main>
      </div>
      {narrow && (
        <Suspense fallback={null}>
          <SidebarOverlay />
        </Suspense>
      )}
      <ModalHost />
    </div>
  );
}
