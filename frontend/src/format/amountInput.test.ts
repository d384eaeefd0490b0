import { describe, expect, it } from 'vitest';
import {
  amountForEditing,
  amountPlaceholder,
  filterAmountTyping,
  parseAmount,
} from './amountInput';
import type { NumberFormat } from './numberFormat';

describe('parseAmount', () => {
  it.each<[string, NumberFormat, number | null]>([
    ['1,234.56', 'COMMA_DOT', 1234.56],
    ['1234.56', 'COMMA_DOT', 1234.56],
    ['-1,234', 'COMMA_DOT', -1234],
    ['  42  ', 'COMMA_DOT', 42],
    ['0.5', 'COMMA_DOT', 0.5],
    ['1,234,567.89', 'COMMA_DOT', 1234567.89],
    ['1.234,56', 'DOT_COMMA', 1234.56],
    ['1 234,56', 'SPACE_COMMA', 1234.56],
    ['12,5', 'DOT_COMMA', 12.5],
    ['', 'COMMA_DOT', null],
    ['-', 'COMMA_DOT', null],
    ['12,34.5', 'COMMA_DOT', null],
    ['1.234,56', 'COMMA_DOT', null],
    ['1,234,567.89', 'DOT_COMMA', null],
    ['+5', 'COMMA_DOT', null],
    ['(5)', 'COMMA_DOT', null],
    ['5-', 'COMMA_DOT', null],
    ['.5', 'COMMA_DOT', null],
    ['5.', 'COMMA_DOT', null],
    ['$5', 'COMMA_DOT', null],
    ['--5', 'COMMA_DOT', null],
    ['1e5', 'COMMA_DOT', null],
    [',123', 'COMMA_DOT', null],
    ['1234,567', 'COMMA_DOT', null],
    // Unlike the statement import, a no-break space is not a grouping space here.
    ['1\u00a0234,56', 'SPACE_COMMA', null],
    ['9'.repeat(400), 'COMMA_DOT', null],
  ])('%j under %s → %s', (text, format, expected) => {
    expect(parseAmount(text, format)).toBe(expected);
  });

  // The other convention's mark, settled once the whole amount is read.
  it.each<[string, NumberFormat, number, number | null]>([
    ['12,5', 'COMMA_DOT', 2, 12.5],
    ['-0,05', 'COMMA_DOT', 2, -0.05],
    ['1,2345', 'COMMA_DOT', 8, 1.2345],
    ['1,2345', 'COMMA_DOT', 2, null],
    ['12,5', 'COMMA_DOT', 0, null],
    ['12,', 'COMMA_DOT', 2, null],
    ['12.5', 'DOT_COMMA', 2, 12.5],
    ['1.234', 'DOT_COMMA', 2, 1234],
    ['12,5', 'SPACE_DOT', 2, 12.5],
    ['1,234', 'SPACE_DOT', 2, 1234],
    ['1,234,567.5', 'SPACE_DOT', 2, 1234567.5],
    ['1 234,567', 'SPACE_DOT', 2, 1234567],
    ['12,34.5', 'SPACE_DOT', 2, null],
    ['1.234.567,5', 'SPACE_COMMA', 2, 1234567.5],
    ['1.5', 'SPACE_COMMA', 2, 1.5],
    ['1.234,567', 'SPACE_COMMA', 2, null],
  ])('%j under %s with %i decimals → %s', (text, format, decimals, expected) => {
    expect(parseAmount(text, format, decimals)).toBe(expected);
  });
});

describe('filterAmountTyping', () => {
  it.each<[string, NumberFormat, number, boolean, string]>([
    ['1,234.567', 'COMMA_DOT', 2, true, '1,234.56'],
    ['abc', 'COMMA_DOT', 2, true, ''],
    // The other convention's mark stays as typed: 1,2 may be on its way to 1,234.
    ['12,5', 'COMMA_DOT', 2, true, '12,5'],
    ['1,234', 'COMMA_DOT', 2, true, '1,234'],
    ['1,2345', 'COMMA_DOT', 2, true, '1,2345'],
    ['12,5', 'SPACE_DOT', 2, true, '12,5'],
    ['12.5', 'SPACE_COMMA', 2, true, '12.5'],
    ['12.5', 'DOT_COMMA', 2, true, '12.5'],
    ['1,2.3,4', 'SPACE_DOT', 2, true, '1,2.34'],
    ['1.234', 'DOT_COMMA', 2, true, '1.234'],
    ['1 234,5', 'SPACE_COMMA', 2, true, '1 234,5'],
    ['12.', 'COMMA_DOT', 2, true, '12.'],
    ['-12.5', 'COMMA_DOT', 2, true, '-12.5'],
    ['-12.5', 'COMMA_DOT', 2, false, '12.5'],
    ['1-2', 'COMMA_DOT', 2, true, '12'],
    ['1.2.3', 'COMMA_DOT', 2, true, '1.23'],
    ['1.2,3', 'COMMA_DOT', 2, true, '1.23'],
    ['$ 1,000.999', 'COMMA_DOT', 2, true, '1,000.99'],
    ['0.123456789', 'COMMA_DOT', 8, true, '0.12345678'],
  ])(
    '%j under %s (%i decimals, negative %s) → %j',
    (text, format, decimals, negative, expected) => {
      expect(filterAmountTyping(text, format, decimals, negative)).toBe(expected);
    },
  );
});

describe('amountForEditing', () => {
  it.each<[number, NumberFormat, number, string]>([
    [12.5, 'COMMA_DOT', 2, '12.5'],
    [12, 'COMMA_DOT', 2, '12'],
    [1234.5, 'DOT_COMMA', 2, '1234,5'],
    [-0.1, 'SPACE_COMMA', 2, '-0,1'],
    [100, 'COMMA_DOT', 2, '100'],
    [0.00012, 'COMMA_DOT', 8, '0.00012'],
    [12.345, 'COMMA_DOT', 2, '12.35'],
  ])('%s under %s at %i decimals → %s', (value, format, decimals, expected) => {
    expect(amountForEditing(value, format, decimals)).toBe(expected);
  });

  it('gives text that parses back to the value', () => {
    for (const format of ['COMMA_DOT', 'DOT_COMMA', 'SPACE_DOT', 'SPACE_COMMA'] as const) {
      expect(parseAmount(amountForEditing(-1234567.5, format, 2), format)).toBe(-1234567.5);
    }
  });
});

describe('amountPlaceholder', () => {
  it.each<[NumberFormat, number, string]>([
    ['COMMA_DOT', 2, '0.00'],
    ['DOT_COMMA', 2, '0,00'],
    ['SPACE_COMMA', 8, '0,00000000'],
  ])('%s with %i decimals → %s', (format, decimals, expected) => {
    expect(amountPlaceholder(format, decimals)).toBe(expected);
  });
});
