import { expect, test } from 'vitest';
import type { ImportBatch } from '../../api/records';
import { importFacts } from './importFacts';

const batch = (over: Partial<ImportBatch>): ImportBatch => ({
  id: 'si_1',
  account_id: 'a_1',
  file_name: 'march.csv',
  file_format: 'csv',
  imported_at: '2025-03-01 10:00:00',
  inserted: 40,
  skipped: 0,
  failed: 0,
  undone_at: null,
  remaining: 40,
  ...over,
});

test.each([
  { over: {}, text: 'CSV · 40 rows imported' },
  {
    over: { file_format: 'camt053', inserted: 1, skipped: 2 },
    text: 'CAMT.053 · 1 row imported, 2 duplicates skipped',
  },
  {
    over: { file_format: 'ofx', skipped: 1, failed: 3 },
    text: 'OFX · 40 rows imported, 1 duplicate skipped, 3 unreadable',
  },
])('an import says "$text"', ({ over, text }) => {
  expect(importFacts(batch(over))).toBe(text);
});
