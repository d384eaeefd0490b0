import { useEffect } from 'react';
import { frameStore } from './frameStore';

/** Control-B (Command-B on a Mac keyboard) shows or hides the sidebar. */
export function useSidebarShortcut(narrow: boolean): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key.toLowerCase() !== 'b' || !(event.ctrlKey || event.metaKey)) return;
      if (event.altKey || event.shiftKey) return;
      event.preventDefault();
      frameStore.toggleSidebar(narrow);
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
    };
  }, [narrow]);
}
