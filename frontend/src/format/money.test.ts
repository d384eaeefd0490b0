import { describe, expect, it } from 'vitest';
import { compactMoney, money, signedMoney } from './money';
import { numberFormatOf, type NumberFormat } from './numberFormat';
import { plainNumber } from './plainNumber';

const NBSP = '\u00a0';

describe('plainNumber', () => {
  it.each<[number, NumberFormat, Parameters<typeof plainNumber>[2], string]>([
    [1234567.891, 'COMMA_DOT', {}, '1,234,567.89'],
    [1234567.891, 'DOT_COMMA', {}, '1.234.567,89'],
    [1234567.891, 'SPACE_DOT', {}, '1 234 567.89'],
    [1234567.891, 'SPACE_COMMA', {}, '1 234 567,89'],
    [-1234.5, 'COMMA_DOT', {}, '-1,234.50'],
    [123, 'COMMA_DOT', {}, '123.00'],
    [999.999, 'COMMA_DOT', {}, '1,000.00'],
    [1234.5, 'COMMA_DOT', { grouping: false }, '1234.50'],
    [1234.5, 'COMMA_DOT', { decimals: 0 }, '1,235'],
    [2.5, 'COMMA_DOT', { decimals: 0 }, '3'],
    [-2.5, 'COMMA_DOT', { decimals: 0 }, '-3'],
    [1.005, 'COMMA_DOT', {}, '1.01'],
    [0.5, 'COMMA_DOT', { decimals: 8, trim: true }, '0.50'],
    [0.12345, 'COMMA_DOT', { decimals: 8, trim: true }, '0.12345'],
    [12, 'DOT_COMMA', { decimals: 8, trim: true }, '12,00'],
    [1e21, 'COMMA_DOT', { decimals: 0 }, '1,000,000,000,000,000,000,000'],
  ])('%s under %s %j → %s', (value, format, options, expected) => {
    expect(plainNumber(value, format, options)).toBe(expected);
  });
});

describe('money', () => {
  it.each<[number, string, NumberFormat, string]>([
    [1234567.891, 'usd', 'SPACE_COMMA', '$1 234 567,89'],
    [-5, 'usd', 'SPACE_COMMA', '-$5,00'],
    [1234.5, 'eur', 'DOT_COMMA', '€1.234,50'],
    [1234, 'jpy', 'COMMA_DOT', '¥1,234.00'],
    [1234.5, 'gbp', 'SPACE_DOT', '£1 234.50'],
    [1, 'cad', 'COMMA_DOT', 'CA$1.00'],
    [1234.5, 'chf', 'DOT_COMMA', `CHF${NBSP}1.234,50`],
    [0.5, 'btc', 'COMMA_DOT', `BTC${NBSP}0.50`],
    [0.12345678, 'btc', 'COMMA_DOT', `BTC${NBSP}0.12345678`],
    [1234.123456789, 'eth', 'DOT_COMMA', `ETH${NBSP}1.234,12345679`],
    [12.345, 'eur', 'COMMA_DOT', '€12.35'],
    [1, 'usdt', 'COMMA_DOT', '1.00 USDT'],
    [1234.5, 'usdt', 'COMMA_DOT', '1,234.50 USDT'],
    [-1234.5678, 'avax', 'SPACE_COMMA', '-1 234,5678 AVAX'],
    [-0, 'eur', 'COMMA_DOT', '€0.00'],
  ])('%s %s under %s → %s', (value, code, format, expected) => {
    expect(money(value, code, format)).toBe(expected);
  });

  it('formats an unknown number_format setting like COMMA_DOT', () => {
    expect(money(1234.5, 'usd', numberFormatOf('1,234.56'))).toBe('$1,234.50');
    expect(money(1234.5, 'usd', numberFormatOf(undefined))).toBe('$1,234.50');
  });
});

describe('compactMoney', () => {
  it.each<[number, string, NumberFormat, string]>([
    [1234, 'usd', 'COMMA_DOT', '$1.2K'],
    [3_000_000, 'usd', 'COMMA_DOT', '$3M'],
    [1500, 'eur', 'DOT_COMMA', '€1,5K'],
    [-2500, 'usd', 'SPACE_COMMA', '-$2,5K'],
    [950, 'usd', 'COMMA_DOT', '$950'],
    [1500, 'usdt', 'DOT_COMMA', '1,5K USDT'],
  ])('%s %s under %s → %s', (value, code, format, expected) => {
    expect(compactMoney(value, code, format)).toBe(expected);
  });
});

describe('signedMoney', () => {
  it.each<[number, string, NumberFormat, string]>([
    [-12.5, 'eur', 'COMMA_DOT', '\u2212€12.50'],
    [0, 'eur', 'COMMA_DOT', '+€0.00'],
    [-0, 'eur', 'COMMA_DOT', '+€0.00'],
    [1234.5, 'usd', 'DOT_COMMA', '+$1.234,50'],
    [-1, 'usdt', 'COMMA_DOT', '\u22121.00 USDT'],
  ])('%s %s under %s → %s', (value, code, format, expected) => {
    expect(signedMoney(value, code, format)).toBe(expected);
  });
});
