import { describe, expect, it } from 'vitest';
import { CRYPTO_CODES, FIAT_CODES, currencyDecimals, isCrypto } from './currencies';
import { currencyDisplayName } from './currencyNames';

describe('currency lists', () => {
  it('offers 161 distinct fiat and 23 crypto codes, none in both', () => {
    expect(new Set(FIAT_CODES).size).toBe(161);
    expect(new Set(CRYPTO_CODES).size).toBe(23);
    expect(FIAT_CODES.filter((code) => isCrypto(code))).toEqual([]);
  });
});

describe('currencyDecimals', () => {
  it.each([
    ['btc', 8],
    ['USDT', 8],
    ['usd', 2],
    ['jpy', 2],
    ['xyz', 2],
  ])('%s has %i decimals', (code, expected) => {
    expect(currencyDecimals(code)).toBe(expected);
  });
});

describe('currencyDisplayName', () => {
  it.each([
    ['eur', 'Euro'],
    ['USD', 'US Dollar'],
    ['bnb', 'BNB'],
    ['usdt', 'Tether'],
    ['btc', 'Bitcoin'],
    ['aave', 'Aave'],
    ['1inch', '1inch'],
    ['zzz', 'ZZZ'],
    ['qwerty', 'QWERTY'],
  ])('%s is called %s', (code, expected) => {
    expect(currencyDisplayName(code)).toBe(expected);
  });
});
