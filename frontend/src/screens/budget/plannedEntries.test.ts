import { expect, test } from 'vitest';
import type { FutureExpenseRow } from '../../api/records';
import { oneTimeTotals, recurringYearlyTotals } from './plannedEntries';

function entry(patch: Partial<FutureExpenseRow>): FutureExpenseRow {
  return {
    id: 'fe',
    profile_id: 'p',
    kind: 'recurring',
    name: 'x',
    category_id: 'c',
    amount: 10,
    currency: 'eur',
    cadence: 'monthly',
    interval: 1,
    starts_on: '2026-01-01',
    estimated: false,
    category_name: 'C',
    next_due: '',
    ...patch,
  };
}

// One EUR is worth 2 of the base (usd here, valued 1); XYZ has no rate.
const RATES = { usd: 1, eur: 2 };

test('recurring totals are yearly, converted, and count an entry without a rate as 0', () => {
  const totals = recurringYearlyTotals(
    [
      entry({ amount: 10 }), // 20 usd a month: 240
      entry({ amount: 100, currency: 'usd', cadence: 'yearly', interval: 2 }), // 50
      entry({ amount: 7, currency: 'usd', cadence: 'weekly' }), // 365
      entry({ amount: 99, currency: 'xyz', estimated: true }), // no rate: 0
    ],
    'usd',
    RATES,
  );
  expect(totals.total).toBeCloseTo(655, 9);
  expect(totals.estimated).toBe(true);
});

test('one-time totals add the converted amounts', () => {
  expect(
    oneTimeTotals(
      [
        entry({ kind: 'one_time', amount: 5 }),
        entry({ kind: 'one_time', amount: 3, currency: 'usd' }),
      ],
      'usd',
      RATES,
    ),
  ).toEqual({ total: 13, estimated: false });
});
