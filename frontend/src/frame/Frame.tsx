import { lazy, Suspense } from 'react';
import { useFrameShortcuts } from './globalShortcuts';
import { ModalHost } from './ModalHost';
import { useFrame } from './frameStore';
import { ProfileRail } from './rail/ProfileRail';
import { ScreenSwitch } from './ScreenSwitch';
import { Sidebar } from './sidebar/Sidebar';
import { useNarrowWindow } from './useNarrowWindow';
import { useScrollToTopOnScreenChange } from './useScrollToTopOnScreenChange';
import { useValidActiveProfile } from './useValidActiveProfile';
import './frame.css';

// Only narrow windows open the sidebar over the screen.
const SidebarOverlay = lazy(() =>
  import('./SidebarOverlay').then((m) => ({ default: m.SidebarOverlay })),
);

/**
 * The window's layout: the profile rail, the sidebar and the chosen screen, up to the top edge
 * (a real title bar or a browser tab is above it, so there is nothing to drag). Narrow windows
 * drop the rail and open both over the screen instead.
 */
export function Frame() {
  const narrow = useNarrowWindow();
  const sidebarOpen = useFrame((state) => state.sidebarOpen);
  const onSettings = useFrame((state) => state.view.kind === 'settings');
  useFrameShortcuts(narrow);
  const main = useScrollToTopOnScreenChange<HTMLElement>();
  useValidActiveProfile();

  return (
    <div className="frame">
      <div className="frame__body">
        {!narrow && <ProfileRail />}
        {!narrow && sidebarOpen && !onSettings && <Sidebar />}
        <main className="frame__main" ref={main}>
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
