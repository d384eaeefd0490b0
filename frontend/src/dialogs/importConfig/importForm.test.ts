import { describe, expect, test } from 'vitest';
import type { ImportConfig, ImportPreview } from '../../api/records';
import {
  amountWarning,
  applyConfig,
  defaultImportForm,
  headerWarning,
  importRecord,
  previewColumns,
  previewSummary,
  usesExtraColumns,
} from './importForm';

const DEFAULTS = defaultImportForm('DOT_COMMA');

const SAVED: ImportConfig = {
  account_id: 'a',
  file_format: 'csv',
  delimiter: ';',
  date_format: 'dd.mm.yyyy.',
  number_format: 'DOT_COMMA',
  header_row: 4,
  start_at_row: 5,
  col_date: 1,
  col_description: 2,
  col_expense: 4,
  col_income: 5,
  col_amount: null,
  col_party: 3,
  sign_convention: '',
};

describe('the form over a saved or detected configuration', () => {
  test('without a saved one: the defaults, separate columns, the user number format', () => {
    expect(DEFAULTS).toMatchObject({
      mode: 'separate',
      number_format: 'DOT_COMMA',
      col_expense: 3,
      col_amount: 3,
      sign_convention: 'negative_is_expense',
    });
  });

  test.each([
    {
      name: 'separate columns: the amount column and empty sign keep the form',
      config: SAVED,
      expected: {
        mode: 'separate',
        col_amount: 3,
        col_income: 5,
        sign_convention: 'negative_is_expense',
      },
    },
    {
      name: 'one signed column: single mode',
      config: {
        ...SAVED,
        col_amount: 6,
        col_expense: null,
        col_income: null,
        sign_convention: 'positive_is_expense',
      },
      expected: {
        mode: 'single',
        col_amount: 6,
        col_expense: null,
        sign_convention: 'positive_is_expense',
      },
    },
    {
      name: 'a party that is absent becomes none',
      config: { ...SAVED, col_party: null },
      expected: { col_party: null },
    },
    {
      name: 'direction and fee columns left out of a saved mapping are none',
      config: SAVED,
      expected: { col_direction: null, col_fee: null },
    },
    {
      name: 'detected direction and fee columns are taken',
      config: { ...SAVED, col_direction: 6, col_fee: 7 },
      expected: { col_direction: 6, col_fee: 7 },
    },
  ])('$name', ({ config, expected }) => {
    expect(applyConfig(DEFAULTS, config)).toMatchObject(expected);
  });
});

describe('the record sent', () => {
  test.each([
    {
      mode: 'separate' as const,
      sent: { col_expense: 4, col_income: 5, col_amount: null },
    },
    { mode: 'single' as const, sent: { col_expense: null, col_income: null, col_amount: 3 } },
  ])('in $mode mode carries only its amount columns', ({ mode, sent }) => {
    const form = { ...applyConfig(DEFAULTS, SAVED), mode };
    expect(importRecord('acc', form)).toMatchObject({ account_id: 'acc', col_party: 3, ...sent });
  });

  test('carries the direction and fee columns in either mode, none as null', () => {
    const form = { ...applyConfig(DEFAULTS, SAVED), col_fee: 8 };
    expect(importRecord('acc', form)).toMatchObject({ col_direction: null, col_fee: 8 });
    expect(importRecord('acc', { ...form, mode: 'single' })).toMatchObject({ col_fee: 8 });
  });
});

test.each([
  { patch: {}, shown: false },
  { patch: { col_direction: 4 }, shown: true },
  { patch: { col_fee: 5 }, shown: true },
])('direction and fee selectors shown for $patch: $shown', ({ patch, shown }) => {
  expect(usesExtraColumns({ ...DEFAULTS, ...patch })).toBe(shown);
});

describe('warnings', () => {
  test.each([
    { header: 1, start: 2, warned: false },
    { header: 0, start: 1, warned: false },
    { header: 2, start: 2, warned: true },
    { header: 4, start: 1, warned: true },
  ])('header row $header, start $start', ({ header, start, warned }) => {
    const warning = headerWarning({ ...DEFAULTS, header_row: header, start_at_row: start });
    expect(warning !== null).toBe(warned);
  });

  test.each([
    { patch: {}, warning: null },
    {
      patch: { col_expense: null },
      warning: 'Set at least one of Expense or Income so amounts can be parsed.',
    },
    { patch: { col_expense: null, col_income: 4 }, warning: null },
    { patch: { mode: 'single' as const }, warning: null },
    {
      patch: { mode: 'single' as const, col_amount: null },
      warning: 'Pick the amount column so amounts can be parsed.',
    },
  ])('amounts with $patch', ({ patch, warning }) => {
    expect(amountWarning({ ...DEFAULTS, ...patch })).toBe(warning);
  });
});

function preview(patch: Partial<ImportPreview>): ImportPreview {
  return {
    headers: [],
    rows: [],
    mapping: {},
    row_statuses: [],
    summary: {
      to_import: 0,
      duplicates: 0,
      failed: 0,
      money_in_count: 0,
      money_in_total: 0,
      money_out_count: 0,
      money_out_total: 0,
    },
    statement: null,
    ...patch,
  };
}

test.each([
  {
    statuses: [{ ok: true }, { ok: true }],
    summary: 'All 2 rows parse cleanly and will be imported.',
  },
  {
    statuses: [
      { ok: false, error: 'bad date: "x"' },
      { ok: false, error: 'bad amount' },
    ],
    summary:
      'None of the 2 sample rows can be imported. First error: bad date: "x". Check the date format, number format, and amount columns.',
  },
  {
    statuses: [{ ok: true }, { ok: false, error: 'bad amount' }, { ok: true }],
    summary:
      "1 of 3 sample rows can't be imported. First error: bad amount. Check the date format, number format, and amount columns.",
  },
])('summary: $summary', ({ statuses, summary }) => {
  expect(previewSummary(preview({ row_statuses: statuses }))).toBe(summary);
});

test('preview columns reach the widest of header, rows and mapping, with the fields beneath', () => {
  const columns = previewColumns(preview({ headers: ['Datum', 'Opis'], rows: [['a', 'b', 'c']] }), {
    ...DEFAULTS,
    col_expense: 3,
    col_income: 5,
    col_party: 2,
    col_fee: 6,
  });
  expect(columns).toEqual([
    { heading: 'Datum', field: 'Date' },
    { heading: 'Opis', field: 'Description · Party' },
    { heading: 'Col 3', field: 'Expense' },
    { heading: 'Col 4', field: null },
    { heading: 'Col 5', field: 'Income' },
    { heading: 'Col 6', field: 'Fee' },
  ]);
});
