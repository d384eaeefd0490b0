import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

if (typeof Element !== 'undefined') {
  // jsdom lays nothing out, so it has no scrolling.
  Element.prototype.scrollIntoView = function scrollIntoView() {
    /* nothing to scroll */
  };
}

afterEach(() => {
  cleanup();
});
