import { lazy, useState, type ComponentType } from 'react';

export interface Preloadable<P extends object> {
  /** Renders the component, loading its code first when that has not happened yet. */
  Component: ComponentType<P>;
  /** Loads the code ahead of the first use; a failed load is tried again on the next call. */
  preload: () => Promise<unknown>;
}

/**
 * A component whose code loads on first use, like React's `lazy`, and can also be loaded ahead.
 * Once its code is there it renders at once: `lazy` suspends on its first render even then, and
 * React holds back what a suspended boundary reveals for a minimum time (0.3 s), so a screen or
 * dialog opened for the first time would wait that long for code it already had.
 */
export function lazyWithPreload<P extends object>(
  load: () => Promise<ComponentType<P>>,
): Preloadable<P> {
  let loaded: ComponentType<P> | undefined;
  let pending: Promise<ComponentType<P>> | undefined;
  const preload = () => {
    pending ??= load().then(
      (component) => {
        loaded = component;
        return component;
      },
      (error: unknown) => {
        pending = undefined;
        throw error;
      },
    );
    return pending;
  };
  const Lazy = lazy(() => preload().then((component) => ({ default: component })));

  function Component(props: P) {
    // Chosen once per mount: changing from the lazy one to the loaded one would mount it anew.
    const [Chosen] = useState<ComponentType<P>>(() => loaded ?? Lazy);
    return <Chosen {...props} />;
  }
  return { Component, preload };
}
