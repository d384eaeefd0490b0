import { describe, expect, it } from 'vitest';
import { fillAnswer } from '../../api/answers';
import { answerShapes } from '../../api/operations';
import type { FxStatus } from '../../api/records';
import {
  convertibleCodes,
  defaultDirection,
  rateFigureText,
  staleDays,
  swapped,
  type RateDirection,
} from './rateLines';

describe('defaultDirection', () => {
  it.each<[string, number | undefined, RateDirection]>([
    // One euro is worth 1.08 dollars: shown as it is.
    ['eur', 1.08, { from: 'eur', to: 'usd', figure: 1.08 }],
    // Exactly 0.1 is not below the line.
    ['sek', 0.1, { from: 'sek', to: 'usd', figure: 0.1 }],
    // A yen is worth less than 0.1 dollars: one dollar in yen instead.
    ['jpy', 0.008, { from: 'usd', to: 'jpy', figure: 125 }],
    ['xyz', undefined, { from: 'xyz', to: 'usd', figure: null }],
    ['bad', 0, { from: 'bad', to: 'usd', figure: null }],
  ])('%s at %s', (code, value, expected) => {
    const got = defaultDirection(code, 'usd', value);
    expect(got.from).toBe(expected.from);
    expect(got.to).toBe(expected.to);
    if (expected.figure === null) expect(got.figure).toBeNull();
    else expect(got.figure).toBeCloseTo(expected.figure, 10);
  });

  it('swaps back and forth', () => {
    const inverted = defaultDirection('jpy', 'usd', 0.008);
    expect(swapped(inverted)).toEqual({ from: 'jpy', to: 'usd', figure: 0.008 });
    expect(swapped(swapped(inverted)).figure).toBeCloseTo(125, 10);
    expect(swapped({ from: 'a', to: 'b', figure: null })).toEqual({
      from: 'b',
      to: 'a',
      figure: null,
    });
  });
});

describe('rateFigureText', () => {
  it.each<[number | null, string]>([
    [151.2049, '151.20'],
    [1234.5, '1,234.50'],
    [1.08, '1.0800'],
    [99.99999, '100.0000'],
    [0.5, '0.5000'],
    [0.0066138, '0.006614'],
    [0.0000152, '0.00001520'],
    [null, '…'],
  ])('%s shows as %s', (figure, text) => {
    expect(rateFigureText(figure, 'COMMA_DOT')).toBe(text);
  });

  it('follows the number format', () => {
    expect(rateFigureText(1234.5, 'DOT_COMMA')).toBe('1.234,50');
    expect(rateFigureText(0.5, 'SPACE_COMMA')).toBe('0,5000');
  });
});

describe('convertibleCodes', () => {
  it('puts crypto first, sorts each group and leaves out the missing ones', () => {
    const status = {
      date: '2026-01-02',
      fetched_at: '',
      in_use: ['chf', 'eth', 'gbp', 'btc', 'xyz'],
      missing: ['xyz'],
    };
    expect(convertibleCodes(status)).toEqual(['btc', 'eth', 'chf', 'gbp']);
  });

  it('takes null lists as empty', () => {
    // As the client hands on an answer with lists sent as null.
    const status = fillAnswer(
      { date: '', fetched_at: '', in_use: null, missing: null },
      'Fx.Status',
      answerShapes,
    ) as FxStatus;
    expect(convertibleCodes(status)).toEqual([]);
  });
});

describe('staleDays', () => {
  it.each<[string, string, number | null]>([
    ['2026-03-01', '2026-03-09', 8],
    ['2026-03-02', '2026-03-09', null],
    ['2026-03-09', '2026-03-09', null],
    // Across a month end and a leap day.
    ['2024-02-25', '2024-03-04', 8],
    ['2025-12-28', '2026-01-05', 8],
    ['', '2026-03-09', null],
  ])('rates of %s on %s: %s', (date, today, expected) => {
    expect(staleDays(date, today)).toBe(expected);
  });
});
