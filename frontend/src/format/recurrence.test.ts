import { describe, expect, test } from 'vitest';
import { recurrenceChip, recurrenceHelp, yearlyAmount } from './recurrence';

describe('yearly amount of a planned entry', () => {
  test.each([
    { amount: 10, cadence: 'monthly', interval: 1, yearly: 120 },
    { amount: 10, cadence: 'monthly', interval: 3, yearly: 40 },
    { amount: 2, cadence: 'daily', interval: 1, yearly: 730 },
    { amount: 7, cadence: 'weekly', interval: 1, yearly: 365 },
    { amount: 7, cadence: 'weekly', interval: 2, yearly: 182.5 },
    { amount: 600, cadence: 'yearly', interval: 1, yearly: 600 },
    { amount: 600, cadence: 'yearly', interval: 2, yearly: 300 },
    // A missing cadence counts as monthly, an interval below 1 as 1.
    { amount: 10, cadence: null, interval: 1, yearly: 120 },
    { amount: 10, cadence: 'fortnightly', interval: 1, yearly: 120 },
    { amount: 10, cadence: 'monthly', interval: 0, yearly: 120 },
    { amount: 10, cadence: 'monthly', interval: -4, yearly: 120 },
  ])('$amount $cadence every $interval: $yearly', ({ amount, cadence, interval, yearly }) => {
    expect(yearlyAmount(amount, cadence, interval)).toBeCloseTo(yearly, 9);
  });
});

describe('recurrence texts', () => {
  test.each([
    { cadence: 'daily', interval: 1, chip: 'Daily', help: 'Charges every day.' },
    { cadence: 'weekly', interval: 1, chip: 'Weekly', help: 'Charges every week.' },
    { cadence: 'monthly', interval: 1, chip: 'Monthly', help: 'Charges every month.' },
    { cadence: 'yearly', interval: 1, chip: 'Yearly', help: 'Charges every year.' },
    {
      cadence: 'daily',
      interval: 10,
      chip: 'Every 10 days',
      help: 'Charges once every 10 days.',
    },
    { cadence: 'weekly', interval: 2, chip: 'Every 2 weeks', help: 'Charges once every 2 weeks.' },
    {
      cadence: 'monthly',
      interval: 3,
      chip: 'Every 3 months',
      help: 'Charges once every 3 months.',
    },
    { cadence: 'yearly', interval: 2, chip: 'Every 2 years', help: 'Charges once every 2 years.' },
    { cadence: null, interval: 1, chip: 'Monthly', help: 'Charges every month.' },
    { cadence: 'monthly', interval: 0, chip: 'Monthly', help: 'Charges every month.' },
  ])('$cadence every $interval', ({ cadence, interval, chip, help }) => {
    expect(recurrenceChip(cadence, interval)).toBe(chip);
    expect(recurrenceHelp(cadence, interval)).toBe(help);
  });
});
