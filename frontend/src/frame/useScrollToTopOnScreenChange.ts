import { useLayoutEffect, useRef } from 'react';
import { useFrame } from './frameStore';

/**
 * Puts the main area back at its top whenever another screen is shown (another kind, record or
 * profile): the area is shared by every screen, so a new one would open at the scroll position
 * the previous one was left at. Returns the ref for the scrolling element.
 */
export function useScrollToTopOnScreenChange<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const key = useFrame((state) => {
    const { view } = state;
    return `${state.activeProfileId}/${view.kind}/${'id' in view ? (view.id ?? '') : ''}`;
  });
  useLayoutEffect(() => {
    if (ref.current) ref.current.scrollTop = 0;
  }, [key]);
  return ref;
}
