import currencyNames from './data/currency-names.json';
import { CRYPTO_NAMES } from './currencies';

// Apart from the currency rules so that the names table loads only with the fields that show it.

let displayNames: Intl.DisplayNames | undefined;

function platformName(upper: string): string | undefined {
  displayNames ??= new Intl.DisplayNames(['en'], { type: 'currency', fallback: 'none' });
  try {
    return displayNames.of(upper);
  } catch {
    // Not a well-formed ISO code (e.g. a four-letter ticker).
    return undefined;
  }
}

const names: Readonly<Record<string, string>> = currencyNames;

/** Crypto names first, then the platform's English name, then our own table, then the code. */
export function currencyDisplayName(code: string): string {
  const lower = code.toLowerCase();
  const upper = code.toUpperCase();
  return CRYPTO_NAMES[lower] ?? platformName(upper) ?? names[lower] ?? upper;
}
