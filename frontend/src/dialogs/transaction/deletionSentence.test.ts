import { describe, expect, it } from 'vitest';
import { deletionSentence } from './deletionSentence';

describe('deletionSentence', () => {
  it.each([
    ['Weekly shop', 'Lidl', -25, 'usd', '“Weekly shop” (Lidl), −$25.00'],
    ['Lidl', 'Lidl', -25, 'usd', '“Lidl”, −$25.00'],
    ['', 'Employer', 3200, 'usd', '“Employer”, +$3,200.00'],
    ['  Rent  ', null, -1200.5, 'eur', '“Rent”, −€1,200.50'],
    ['', null, -3, 'usd', 'the transaction, −$3.00'],
  ])('names %j / %j', (description, party, amount, currency, named) => {
    expect(
      deletionSentence({ description, party, amount, date: '2026-03-05' }, currency, 'COMMA_DOT'),
    ).toBe(`This will permanently remove ${named} on Mar 5, 2026. This cannot be undone.`);
  });
});
