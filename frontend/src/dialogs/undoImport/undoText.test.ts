import { expect, test } from 'vitest';
import { undoneText } from './undoText';

test.each([
  { removed: 40, kept: 0, text: 'Import undone: 40 transactions removed.' },
  { removed: 1, kept: 1, text: 'Import undone: 1 transaction removed, 1 edited transaction kept.' },
  {
    removed: 0,
    kept: 3,
    text: 'Import undone: 0 transactions removed, 3 edited transactions kept.',
  },
])('after an undo of $removed and $kept kept: "$text"', ({ removed, kept, text }) => {
  expect(undoneText({ removed, kept, unlinked: 0 })).toBe(text);
});
