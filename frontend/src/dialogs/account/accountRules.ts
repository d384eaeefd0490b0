import { ACCOUNT_TYPES, isLiability } from '../../format/accountTypes';
import { CRYPTO_CODES, FIAT_CODES } from '../../format/currencies';

/** The types offered for a new account, by label. */
export const TYPE_CHOICES = [...ACCOUNT_TYPES].sort((a, b) => a.label.localeCompare(b.label, 'en'));

/** Crypto accounts hold crypto currencies; every other type a fiat one. */
export function currenciesFor(type: string): readonly string[] {
  return type === 'crypto' ? CRYPTO_CODES : FIAT_CODES;
}

/** After a type change the currency stays if the new type offers it, else it falls back. */
export function currencyAfterTypeChange(type: string, currency: string, base: string): string {
  if (currenciesFor(type).includes(currency)) return currency;
  return type === 'crypto' ? 'btc' : base;
}

/**
 * Liabilities are entered as the amount owed, a positive figure, and stored as a negative
 * starting balance; other accounts store what was typed.
 */
export function startingBalanceToStore(type: string, typed: number): number {
  return isLiability(type) ? -Math.abs(typed) : typed;
}

/** The starting balance as its field shows it: what is owed, for a liability. */
export function startingBalanceToShow(type: string, stored: number): number {
  return isLiability(type) ? Math.abs(stored) : stored;
}
