import type { RateMap } from '../../api/records';
import { convert } from '../../format/rates';

export interface Holding {
  amount: number;
  /** Lower-case code. */
  currency: string;
}

export interface Total {
  amount: number;
  /** "≈" when any holding is in another currency, else "=". */
  mark: '≈' | '=';
}

/**
 * The holdings added up in the base currency. A holding without a rate counts 0; the total is
 * marked approximate as soon as any holding needed converting.
 */
export function totalInBase(
  holdings: readonly Holding[],
  base: string,
  rates: RateMap | undefined,
): Total {
  const to = base.toLowerCase();
  let amount = 0;
  let converted = false;
  for (const holding of holdings) {
    const from = holding.currency.toLowerCase();
    if (from !== to) converted = true;
    amount += convert(holding.amount, from, to, rates) ?? 0;
  }
  return { amount, mark: converted ? '≈' : '=' };
}

/** A holding's value in the base currency, shown under it only when it is in another currency. */
export function convertedLine(
  holding: Holding,
  base: string,
  rates: RateMap | undefined,
): number | null {
  const from = holding.currency.toLowerCase();
  const to = base.toLowerCase();
  if (from === to) return null;
  return convert(holding.amount, from, to, rates);
}
