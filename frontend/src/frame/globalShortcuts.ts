import { useLayoutEffect } from 'react';
import { isShortcut, keyPress, type KeyPress, type ShortcutId } from '../ui/keyboard/shortcuts';
import { frameStore } from './frameStore';
import type { ModalKind } from './modal';

/** The shortcuts the frame itself answers, wherever the focus is. */
const FRAME_SHORTCUTS = ['sidebar', 'palette', 'paletteSlash', 'shortcuts'] as const;
type FrameShortcut = (typeof FRAME_SHORTCUTS)[number];

/**
 * Which of the frame's shortcuts a key press is, given the dialog open (if any): the palette and
 * the shortcuts list open only over a screen, not over another dialog, and Control-K closes
 * the palette it opened.
 */
export function frameShortcutOf(press: KeyPress, open: ModalKind | null): FrameShortcut | null {
  const id = FRAME_SHORTCUTS.find((candidate: ShortcutId) => isShortcut(candidate, press));
  if (id === undefined || id === 'sidebar') return id ?? null;
  if (open === null) return id;
  return id === 'palette' && open === 'command_palette' ? id : null;
}

/** Control-B, Control-K, "/" and "?", as the shortcuts table declares them. */
export function useFrameShortcuts(narrow: boolean): void {
  // Listening from the frame's first commit: a key pressed as the first screen appears would
  // otherwise go by before a passive effect has run.
  useLayoutEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const open = frameStore.get().modal?.kind ?? null;
      const id = frameShortcutOf(keyPress(event), open);
      if (id === null) return;
      event.preventDefault();
      if (id === 'sidebar') frameStore.toggleSidebar(narrow);
      else if (id === 'shortcuts') frameStore.openModal({ kind: 'shortcuts' });
      else if (open === 'command_palette') frameStore.closeModal();
      else frameStore.openModal({ kind: 'command_palette' });
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
    };
  }, [narrow]);
}
