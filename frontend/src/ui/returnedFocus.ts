const ATTRIBUTE = 'data-returned-focus';

/**
 * Marks an element that gets the focus back from a closing dialog, until it loses it: its
 * tooltip stays closed then, since nobody went to it (open, it would sit over the sidebar's
 * totals until the focus moved on).
 */
export function markReturnedFocus(element: HTMLElement): void {
  element.setAttribute(ATTRIBUTE, '');
  element.addEventListener(
    'blur',
    () => {
      element.removeAttribute(ATTRIBUTE);
    },
    { once: true },
  );
}

export function hasReturnedFocus(element: Element): boolean {
  return element.hasAttribute(ATTRIBUTE);
}
