/** How often a recurring planned expense charges; stored lower case. */
export type Cadence = 'daily' | 'weekly' | 'monthly' | 'yearly';

interface CadenceInfo {
  value: Cadence;
  /** Capitalised, as the recurrence chip shows interval 1. */
  name: string;
  unit: string;
  units: string;
  perYear: number;
}

export const CADENCES: readonly CadenceInfo[] = [
  { value: 'daily', name: 'Daily', unit: 'day', units: 'days', perYear: 365 },
  { value: 'weekly', name: 'Weekly', unit: 'week', units: 'weeks', perYear: 365 / 7 },
  { value: 'monthly', name: 'Monthly', unit: 'month', units: 'months', perYear: 12 },
  { value: 'yearly', name: 'Yearly', unit: 'year', units: 'years', perYear: 1 },
];

/** A missing or unknown cadence behaves as monthly, as the backend treats it. */
export function cadenceInfo(cadence: string | null | undefined): CadenceInfo {
  return CADENCES.find((info) => info.value === cadence) ?? (CADENCES[2] as CadenceInfo);
}

function stepOf(interval: number): number {
  return interval < 1 ? 1 : interval;
}

/** "Monthly" for every month, "Every 3 months" otherwise. */
export function recurrenceChip(cadence: string | null, interval: number): string {
  const info = cadenceInfo(cadence);
  const step = stepOf(interval);
  return step === 1 ? info.name : `Every ${step} ${info.units}`;
}

/** The recurrence field's help line. */
export function recurrenceHelp(cadence: string | null, interval: number): string {
  const info = cadenceInfo(cadence);
  const step = stepOf(interval);
  return step === 1 ? `Charges every ${info.unit}.` : `Charges once every ${step} ${info.units}.`;
}

/** What an entry costs in a year: the amount times its charges per year. */
export function yearlyAmount(amount: number, cadence: string | null, interval: number): number {
  return (amount * cadenceInfo(cadence).perYear) / stepOf(interval);
}
