import { shiftMonth, type YearMonth } from '../../format/dates';

export type PeriodPreset =
  'this_month' | 'last_month' | 'last_6_months' | 'this_year' | 'last_year' | 'all_time' | 'custom';

export const PERIOD_CHOICES: readonly { value: PeriodPreset; label: string }[] = [
  { value: 'this_month', label: 'This month' },
  { value: 'last_month', label: 'Last month' },
  { value: 'last_6_months', label: 'Last 6 months' },
  { value: 'this_year', label: 'This year' },
  { value: 'last_year', label: 'Last year' },
  { value: 'all_time', label: 'All time' },
  { value: 'custom', label: 'Custom range' },
];

export const DEFAULT_PRESET: PeriodPreset = 'this_year';

/** Both ends included, as YYYY-MM-DD. */
export interface DateRange {
  start: string;
  end: string;
}

export function isPeriodPreset(value: unknown): value is PeriodPreset {
  return PERIOD_CHOICES.some((choice) => choice.value === value);
}

const pad = (n: number, width = 2) => String(n).padStart(width, '0');

function firstDay({ year, month }: YearMonth): string {
  return `${pad(year, 4)}-${pad(month)}-01`;
}

function lastDay({ year, month }: YearMonth): string {
  // Day 0 of the next month is the last of this one (UTC, so no time zone moves it).
  const days = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return `${pad(year, 4)}-${pad(month)}-${pad(days)}`;
}

/** The dates a preset covers, seen from the month `now` falls in; custom ranges are the user's. */
export function presetRange(preset: Exclude<PeriodPreset, 'custom'>, now: YearMonth): DateRange {
  switch (preset) {
    case 'this_month':
      return { start: firstDay(now), end: lastDay(now) };
    case 'last_month': {
      const last = shiftMonth(now, -1);
      return { start: firstDay(last), end: lastDay(last) };
    }
    case 'last_6_months':
      return { start: firstDay(shiftMonth(now, -5)), end: lastDay(now) };
    case 'this_year':
      return { start: `${pad(now.year, 4)}-01-01`, end: `${pad(now.year, 4)}-12-31` };
    case 'last_year':
      return { start: `${pad(now.year - 1, 4)}-01-01`, end: `${pad(now.year - 1, 4)}-12-31` };
    case 'all_time':
      return { start: '0000-01-01', end: '9999-12-31' };
  }
}
