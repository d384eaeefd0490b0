import { useCallback, useEffect, useRef, useState } from 'react';

export interface HorizontalOverflow {
  /** Content is hidden to the left or to the right of what is scrolled into view. */
  left: boolean;
  right: boolean;
}

/**
 * Which sides of a sideways-scrolling element hide content, kept up to date as it scrolls or
 * changes size, so that the hidden side can be shown to be there (overlay scrollbars show
 * nothing until the pointer moves over them). Returns the ref for the element and the sides.
 */
export function useHorizontalOverflow<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const [overflow, setOverflow] = useState<HorizontalOverflow>({ left: false, right: false });
  const measure = useCallback(() => {
    const element = ref.current;
    if (!element) return;
    const hiddenRight = element.scrollWidth - element.clientWidth - element.scrollLeft;
    const next = { left: element.scrollLeft > 1, right: hiddenRight > 1 };
    setOverflow((current) =>
      current.left === next.left && current.right === next.right ? current : next,
    );
  }, []);
  useEffect(() => {
    const element = ref.current;
    if (!element) return;
    measure();
    element.addEventListener('scroll', measure, { passive: true });
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    if (element.firstElementChild) observer.observe(element.firstElementChild);
    return () => {
      element.removeEventListener('scroll', measure);
      observer.disconnect();
    };
  }, [measure]);
  return [ref, overflow] as const;
}
