import { expect, test } from 'vitest';
import type { ProposedRow, TransferProposal } from '../../api/records';
import { initiallyTicked, linksOf, matchNote } from './proposalSelection';

const side = (id: string): ProposedRow => ({
  id,
  account_id: `a_${id}`,
  account_name: 'Savings',
  currency: 'usd',
  date: '2025-02-04',
  description: id,
  party: null,
  amount: 10,
});

const proposal = (id: string, over: Partial<TransferProposal> = {}): TransferProposal => ({
  row: side(id),
  counterpart: side(`${id}-other`),
  days_apart: 1,
  exact: true,
  amount_gap: 0,
  checked: true,
  ...over,
});

test('the pairs ticked at first are the ones the backend proposes ticked, linked in order', () => {
  const proposals = [
    proposal('a'),
    proposal('b', { checked: false, days_apart: 5 }),
    proposal('c', { exact: false, amount_gap: 0.01, checked: false }),
    proposal('d'),
  ];
  const ticked = initiallyTicked(proposals);
  expect([...ticked]).toEqual(['a', 'd']);
  ticked.add('c');
  expect(linksOf(proposals, ticked)).toEqual([
    { id: 'a', counterpart_id: 'a-other' },
    { id: 'c', counterpart_id: 'c-other' },
    { id: 'd', counterpart_id: 'd-other' },
  ]);
});

test.each([
  { over: { days_apart: 0 }, note: 'Same amount, same day' },
  { over: { days_apart: 1 }, note: 'Same amount, 1 day apart' },
  { over: { days_apart: 5 }, note: 'Same amount, 5 days apart' },
  {
    over: { exact: false, amount_gap: 0.0143, days_apart: 2 },
    note: '1.4 % apart after conversion, 2 days apart',
  },
])('a pair reads "$note"', ({ over, note }) => {
  expect(matchNote(proposal('a', over))).toBe(note);
});
