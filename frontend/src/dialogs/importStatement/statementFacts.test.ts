import { expect, test } from 'vitest';
import type { StatementDetails } from '../../api/records';
import { namesAnotherAccount, statementFacts } from './statementFacts';

const STATEMENT: StatementDetails = {
  format: 'ofx',
  account_id: '000123456789',
  currency: 'USD',
  period_start: '2025-01-01',
  period_end: '2025-01-31',
  closing_balance: 3404.76,
  closing_date: '2025-01-31',
  rows: 7,
  previous_account_id: null,
};

test.each([
  [{}, ['000123456789', 'USD', 'Jan 1, 2025 – Jan 31, 2025', '7 rows']],
  // QIF names neither an account number nor a currency.
  [
    { account_id: '', currency: '', rows: 1 },
    ['Not stated', 'Not stated', 'Jan 1, 2025 – Jan 31, 2025', '1 row'],
  ],
  [
    { period_start: '2025-01-05', period_end: '2025-01-05' },
    ['000123456789', 'USD', 'Jan 5, 2025', '7 rows'],
  ],
  [{ period_start: '', period_end: '' }, ['000123456789', 'USD', 'Not stated', '7 rows']],
])('the facts of %o', (change, values) => {
  const facts = statementFacts({ ...STATEMENT, ...change });
  expect(facts.map((fact) => fact.label)).toEqual(['Account', 'Currency', 'Period', 'Rows']);
  expect(facts.map((fact) => fact.value)).toEqual(values);
});

test.each([
  [null, '000123456789', false],
  ['000123456789', '000123456789', false],
  ['000987654321', '000123456789', true],
  // A file that names no account cannot be told apart.
  ['000987654321', '', false],
])('after %s, a statement for %s asks first: %s', (previous, account, asks) => {
  expect(
    namesAnotherAccount({ ...STATEMENT, previous_account_id: previous, account_id: account }),
  ).toBe(asks);
});
