import { useState } from 'react';
import { focusMovedOn } from '../focusMovedOn';
import { markReturnedFocus } from '../returnedFocus';

/**
 * Gives the focus back, when the dialog closes, to what had it when the dialog opened (the
 * button that opened it), so that a keyboard user goes on from there. Dialogs here open from
 * state rather than from a trigger element, so nothing else would: focus would fall back to the
 * page's start. Pass the result as the dialog content's `onCloseAutoFocus`.
 */
export function useReturnFocus(): (event: Event) => void {
  const [opener] = useState(() =>
    document.activeElement instanceof HTMLElement ? document.activeElement : null,
  );
  return (event) => {
    // Another dialog that took this one's place, or a field clicked meanwhile, keeps it.
    if (focusMovedOn()) {
      event.preventDefault();
      return;
    }
    if (opener?.isConnected) {
      event.preventDefault();
      markReturnedFocus(opener);
      opener.focus({ preventScroll: true });
    }
  };
}
