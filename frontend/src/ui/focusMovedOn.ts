/**
 * Whether the focus is on an element of the page rather than on nothing. Popovers, lists and
 * dialogs give the focus back a moment after they close (after their content has left the
 * page); by then a quick user may already be in another field, which must keep it, or what
 * they type next goes to the button the focus was given back to.
 */
export function focusMovedOn(): boolean {
  const active = document.activeElement;
  return active instanceof HTMLElement && active !== document.body;
}

/** A closing popover's or list's `onCloseAutoFocus`: back to its button unless moved on. */
export function returnFocusUnlessMovedOn(event: Event): void {
  if (focusMovedOn()) event.preventDefault();
}
