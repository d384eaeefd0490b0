import type { RateMap } from '../api/records';

/**
 * Converts with the rate map (value of one unit of each currency in the base currency).
 * No result when a rate is missing or not positive; callers that total count that as 0.
 */
export function convert(
  amount: number,
  from: string,
  to: string,
  rates: RateMap | null | undefined,
): number | null {
  if (from === to) return amount;
  const fromValue = rates?.[from];
  const toValue = rates?.[to];
  if (fromValue === undefined || toValue === undefined || !(fromValue > 0) || !(toValue > 0)) {
    return null;
  }
  return (amount * fromValue) / toValue;
}

/** Decimals for showing an exchange rate: enough significant digits for small rates. */
export function rateFigureDecimals(rate: number): number {
  const magnitude = Math.abs(rate);
  if (Number.isNaN(magnitude)) return 4;
  if (magnitude >= 100) return 2;
  if (magnitude >= 1) return 4;
  return Math.min(8, Math.max(4, 3 - Math.floor(Math.log10(magnitude))));
}
