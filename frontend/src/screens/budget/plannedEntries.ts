import type { FutureExpenseRow, RateMap } from '../../api/records';
import { convert } from '../../format/rates';
import { yearlyAmount } from '../../format/recurrence';

/** An entry's amount in the base currency; an entry without a rate counts 0. */
export function entryInBase(entry: FutureExpenseRow, base: string, rates: RateMap | undefined) {
  return convert(entry.amount, entry.currency, base, rates) ?? 0;
}

export interface SectionTotals {
  /** One-time: the sum of the entries; recurring: their yearly sum. */
  total: number;
  /** Some entry is an estimate, so the total is one too. */
  estimated: boolean;
}

export function oneTimeTotals(
  entries: readonly FutureExpenseRow[],
  base: string,
  rates: RateMap | undefined,
): SectionTotals {
  return {
    total: entries.reduce((sum, entry) => sum + entryInBase(entry, base, rates), 0),
    estimated: entries.some((entry) => entry.estimated),
  };
}

export function recurringYearlyTotals(
  entries: readonly FutureExpenseRow[],
  base: string,
  rates: RateMap | undefined,
): SectionTotals {
  return {
    total: entries.reduce(
      (sum, entry) =>
        sum + yearlyAmount(entryInBase(entry, base, rates), entry.cadence, entry.interval),
      0,
    ),
    estimated: entries.some((entry) => entry.estimated),
  };
}
