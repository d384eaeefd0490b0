import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

if (typeof Element !== 'undefined') {
  // jsdom lays nothing out, so it has no scrolling, no sizes to observe and no pointer capture.
  Element.prototype.scrollIntoView = function scrollIntoView() {
    /* nothing to scroll */
  };
  Element.prototype.hasPointerCapture = () => false;
  Element.prototype.releasePointerCapture = () => undefined;
  globalThis.ResizeObserver = class {
    observe() {
      /* nothing changes size */
    }
    unobserve() {
      /* nothing to stop */
    }
    disconnect() {
      /* nothing to stop */
    }
  };
}

afterEach(() => {
  cleanup();
});
