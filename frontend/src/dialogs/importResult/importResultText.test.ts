import { expect, test } from 'vitest';
import { importOutcome, importResultSubtitle } from './importResultText';

const result = (inserted: number, skipped: number, failed: number) => ({
  inserted,
  skipped,
  failed,
  errors: [],
  import_id: 'si_1',
});

test.each([
  {
    counts: [0, 0, 0],
    outcome: {
      kind: 'error',
      msg: 'Imported 0 transactions due to an import error. Compare your import settings with the import file.',
    },
  },
  { counts: [40, 0, 0], outcome: { kind: 'info', msg: 'Imported 40 transactions.' } },
  {
    counts: [0, 40, 0],
    outcome: { kind: 'info', msg: 'Imported 0 transactions (40 duplicates skipped).' },
  },
  { counts: [0, 0, 3], outcome: { kind: 'dialog' } },
  { counts: [5, 1, 1], outcome: { kind: 'dialog' } },
  // Transfers proposed between the new rows and the other accounts.
  { counts: [40, 0, 0], proposals: 2, outcome: { kind: 'dialog' } },
  {
    counts: [0, 40, 0],
    proposals: 0,
    outcome: { kind: 'info', msg: 'Imported 0 transactions (40 duplicates skipped).' },
  },
])('a commit of $counts with $proposals proposals', ({ counts, proposals, outcome }) => {
  const [inserted = 0, skipped = 0, failed = 0] = counts;
  expect(importOutcome(result(inserted, skipped, failed), proposals)).toEqual(outcome);
});

test.each([
  {
    counts: [1, 0, 1],
    text: 'Imported 1 transaction. 1 row could not be read and were not imported.',
  },
  {
    counts: [5, 1, 2],
    text: 'Imported 5 transactions, skipped 1 duplicate. 2 rows could not be read and were not imported.',
  },
  { counts: [12, 0, 0], text: 'Imported 12 transactions.' },
  {
    counts: [0, 3, 250],
    text: 'Imported 0 transactions, skipped 3 duplicates. 250 rows could not be read and were not imported.',
  },
])('the result dialog says "$text"', ({ counts, text }) => {
  const [inserted = 0, skipped = 0, failed = 0] = counts;
  expect(importResultSubtitle(result(inserted, skipped, failed))).toBe(text);
});
