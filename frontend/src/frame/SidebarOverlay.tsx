import { Dialog } from 'radix-ui';
import { useRef } from 'react';
import { frameStore, useFrame } from './frameStore';
import { ProfileRail } from './rail/ProfileRail';
import { Sidebar } from './sidebar/Sidebar';

/**
 * In a narrow window the rail and the sidebar open over the screen as one panel, closed by
 * Escape, a click beside it, or choosing where to go. On the settings screen it holds the rail
 * only: the sidebar stays closed there.
 */
export function SidebarOverlay() {
  const open = useFrame((state) => state.overlayOpen);
  const onSettings = useFrame((state) => state.view.kind === 'settings');
  const panel = useRef<HTMLDivElement>(null);
  return (
    <Dialog.Root
      open={open}
      onOpenChange={(next) => {
        if (!next) frameStore.closeOverlay();
      }}
    >
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content
          ref={panel}
          className="sidebar-overlay"
          aria-describedby={undefined}
          onOpenAutoFocus={(event) => {
            // The panel itself takes the focus: a focused rail button would pop up its tooltip.
            event.preventDefault();
            panel.current?.focus();
          }}
        >
          <Dialog.Title className="visually-hidden">Navigation</Dialog.Title>
          <ProfileRail />
          {!onSettings && <Sidebar />}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
