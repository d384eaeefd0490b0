import { describe, expect, test } from 'vitest';
import type { ImportPreview, ImportSummary } from '../../api/records';
import { csvPreviewRows, importButtonLabel, importCountsText } from './storedRows';

const SUMMARY: ImportSummary = {
  to_import: 40,
  duplicates: 0,
  failed: 0,
  money_in_count: 3,
  money_in_total: 4154.66,
  money_out_count: 37,
  money_out_total: -1234,
};

describe('what an import will do', () => {
  test.each([
    { patch: {}, text: '40 transactions will be imported.', button: 'Import 40 transactions' },
    {
      patch: { to_import: 1 },
      text: '1 transaction will be imported.',
      button: 'Import 1 transaction',
    },
    {
      patch: { to_import: 0, duplicates: 40 },
      text: '0 transactions will be imported, 40 duplicates skipped.',
      button: 'Import 0 transactions',
    },
    {
      patch: { duplicates: 1, failed: 2 },
      text: "40 transactions will be imported, 1 duplicate skipped, 2 rows can't be read.",
      button: 'Import 40 transactions',
    },
    {
      patch: { failed: 1 },
      text: "40 transactions will be imported, 1 row can't be read.",
      button: 'Import 40 transactions',
    },
  ])('$text', ({ patch, text, button }) => {
    const summary = { ...SUMMARY, ...patch };
    expect(importCountsText(summary)).toBe(text);
    expect(importButtonLabel(summary)).toBe(button);
  });
});

test('a CSV preview pairs each row with what it stores, its failure or its being a duplicate', () => {
  const preview: ImportPreview = {
    headers: ['Date', 'Text', 'Amount'],
    rows: [
      ['2025-01-03', 'Shop', '-4.50'],
      ['yesterday', 'Broken', '1'],
      [' ', '', ''],
      ['2025-01-04', 'Shop', '-4.50'],
    ],
    mapping: {},
    row_statuses: [
      {
        ok: true,
        stored: { date: '2025-01-03', description: 'Shop', party: null, amount: -4.5 },
        duplicate: true,
      },
      { ok: false, error: 'bad date: yesterday' },
      { ok: true },
      {
        ok: true,
        stored: { date: '2025-01-04', description: 'Shop', party: 'Kiosk', amount: -4.5 },
      },
    ],
    summary: SUMMARY,
    statement: null,
  };
  expect(csvPreviewRows(preview)).toEqual([
    {
      stored: { date: '2025-01-03', description: 'Shop', party: null, amount: -4.5 },
      duplicate: true,
      cells: ['2025-01-03', 'Shop', '-4.50'],
    },
    {
      stored: null,
      error: 'bad date: yesterday',
      duplicate: false,
      cells: ['yesterday', 'Broken', '1'],
    },
    { stored: null, duplicate: false, cells: [' ', '', ''] },
    {
      stored: { date: '2025-01-04', description: 'Shop', party: 'Kiosk', amount: -4.5 },
      duplicate: false,
      cells: ['2025-01-04', 'Shop', '-4.50'],
    },
  ]);
  expect(csvPreviewRows({ ...preview, rows: [], row_statuses: [] })).toEqual([]);
});
