import { describe, expect, test } from 'vitest';
import type { FutureExpense } from '../../api/records';
import {
  initialPlannedForm,
  intervalOf,
  intervalTyping,
  plannedCurrencyCodes,
  plannedRecord,
} from './plannedExpenseForm';

const STORED: FutureExpense = {
  id: 'fe_1',
  profile_id: 'p',
  kind: 'one_time',
  name: 'Ski trip',
  category_id: 'c_travel',
  amount: 1200.5,
  currency: 'chf',
  cadence: null,
  interval: 1,
  starts_on: '2026-02-10',
  estimated: true,
};

const start = { firstCategoryId: 'c_first', base: 'eur', today: '2026-12-17' } as const;

describe('initial planned-expense form', () => {
  test.each([
    {
      name: 'new entry: recurring monthly in the base currency from today',
      args: { ...start, format: 'COMMA_DOT' as const },
      form: {
        kind: 'recurring',
        name: '',
        categoryId: 'c_first',
        cadence: 'monthly',
        intervalText: '1',
        amountText: '',
        currency: 'eur',
        startsOn: '2026-12-17',
        estimated: false,
      },
    },
    {
      name: 'stored one-time entry, its amount typed under DOT_COMMA',
      args: { ...start, expense: STORED, format: 'DOT_COMMA' as const },
      form: {
        kind: 'one_time',
        name: 'Ski trip',
        categoryId: 'c_travel',
        cadence: 'monthly',
        intervalText: '1',
        amountText: '1200,5',
        currency: 'chf',
        startsOn: '2026-02-10',
        estimated: true,
      },
    },
    {
      name: 'prefill from a transaction',
      args: {
        ...start,
        prefill: {
          name: 'Gym',
          categoryId: null,
          amount: 30,
          currency: 'usd',
          date: '2026-11-03',
        },
        format: 'COMMA_DOT' as const,
      },
      form: {
        kind: 'recurring',
        name: 'Gym',
        categoryId: 'c_first',
        cadence: 'monthly',
        intervalText: '1',
        amountText: '30',
        currency: 'usd',
        startsOn: '2026-11-03',
        estimated: false,
      },
    },
  ])('$name', ({ args, form }) => {
    expect(initialPlannedForm(args)).toEqual(form);
  });

  test('a stored weekly entry every 2 weeks keeps its recurrence', () => {
    const form = initialPlannedForm({
      ...start,
      expense: { ...STORED, kind: 'recurring', cadence: 'weekly', interval: 2 },
      format: 'COMMA_DOT',
    });
    expect([form.kind, form.cadence, form.intervalText]).toEqual(['recurring', 'weekly', '2']);
  });
});

describe('interval field', () => {
  test.each([
    { typed: '12', shown: '12', value: 12 },
    { typed: '1a2', shown: '12', value: 12 },
    { typed: '-3', shown: '3', value: 3 },
    { typed: '', shown: '', value: 1 },
    { typed: '0', shown: '0', value: 1 },
    { typed: '2.5', shown: '25', value: 25 },
  ])('"$typed"', ({ typed, shown, value }) => {
    expect(intervalTyping(typed)).toBe(shown);
    expect(intervalOf(intervalTyping(typed))).toBe(value);
  });
});

describe('saved record', () => {
  const form = initialPlannedForm({ ...start, expense: STORED, format: 'COMMA_DOT' });

  test('a one-time entry has no cadence and interval 1', () => {
    expect(plannedRecord({ ...form, intervalText: '4' }, 99, 'p', 'fe_1')).toMatchObject({
      id: 'fe_1',
      kind: 'one_time',
      cadence: null,
      interval: 1,
      amount: 99,
    });
  });

  test('a recurring entry sends its cadence and interval; an empty name is "Untitled"', () => {
    const record = plannedRecord(
      { ...form, kind: 'recurring', cadence: 'yearly', intervalText: '', name: '   ' },
      10,
      'p',
      '',
    );
    expect(record).toMatchObject({
      id: '',
      name: 'Untitled',
      kind: 'recurring',
      cadence: 'yearly',
      interval: 1,
    });
  });
});

test('currency choices add the entry and base currencies once, sorted', () => {
  const codes = plannedCurrencyCodes('xyz', 'eur');
  expect(codes).toContain('xyz');
  expect(codes).toContain('btc');
  expect(codes.filter((code) => code === 'eur')).toHaveLength(1);
  expect([...codes].sort()).toEqual(codes);
});
