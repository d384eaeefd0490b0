import { describe, expect, it } from 'vitest';
import type { Account, TransactionWithMeta } from '../../api/records';
import { savePlan } from './savePlan';
import {
  destinationPrefill,
  initialForm,
  plannedPrefill,
  type TransactionForm,
} from './transactionForm';

function account(id: string, currency: string): Account {
  return {
    id,
    profile_id: 'ws',
    name: id,
    type: 'checking',
    currency,
    starting_balance: 0,
    balance: 0,
    sort_order: 0,
    archived: false,
  };
}

const ACCOUNTS = [account('a_eur', 'eur'), account('a_usd', 'usd'), account('a_jpy', 'jpy')];

function tx(fields: Partial<TransactionWithMeta>): TransactionWithMeta {
  return {
    id: 't1',
    profile_id: 'ws',
    account_id: 'a_eur',
    date: '2026-03-05',
    amount: -12.5,
    description: 'Lunch',
    category_id: 'c_food',
    party: 'Cafe',
    transfer_id: null,
    kind: 'regular',
    parent_transaction_id: null,
    reviewed: true,
    account_name: 'a_eur',
    category_name: '',
    category_color: '',
    transfer_account_id: '',
    transfer_account_name: '',
    transfer_amount: 0,
    transfer_category_id: null,
    splits: [],
    ...fields,
  };
}

const outgoingLeg = tx({
  amount: -100,
  party: null,
  category_id: null,
  transfer_id: 'tr1',
  transfer_account_id: 'a_usd',
  transfer_amount: 108.25,
  transfer_category_id: 'c_move',
});
const incomingLeg = tx({
  id: 't2',
  account_id: 'a_usd',
  amount: 108.25,
  category_id: null,
  transfer_id: 'tr1',
  transfer_account_id: 'a_eur',
  transfer_amount: -100,
  transfer_category_id: 'c_move',
});

type Expected = Partial<TransactionForm>;

describe('the transaction dialog opens with', () => {
  it.each<[string, Parameters<typeof initialForm>[0], Expected]>([
    [
      'a new one from the sidebar: the first account, today, the first other account',
      { accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' },
      { kind: 'expense', accountId: 'a_eur', toAccountId: 'a_usd', date: '2026-04-01' },
    ],
    [
      'a new one from an account screen: that account',
      { accountId: 'a_usd', accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' },
      { kind: 'expense', accountId: 'a_usd', toAccountId: 'a_eur', amountText: '' },
    ],
    [
      'an expense: its size, category, description and party',
      { tx: tx({}), accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' },
      {
        kind: 'expense',
        amountText: '12.5',
        categoryId: 'c_food',
        party: 'Cafe',
        date: '2026-03-05',
      },
    ],
    [
      'an amount of 0 counts as income',
      { tx: tx({ amount: 0 }), accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' },
      { kind: 'income', amountText: '0' },
    ],
    [
      'income in the user number format',
      { tx: tx({ amount: 1234.5 }), accounts: ACCOUNTS, today: '2026-04-01', format: 'DOT_COMMA' },
      { kind: 'income', amountText: '1234,5' },
    ],
    [
      'the outgoing leg of a transfer: from its own account',
      { tx: outgoingLeg, accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' },
      {
        kind: 'transfer',
        accountId: 'a_eur',
        toAccountId: 'a_usd',
        amountText: '100',
        toAmountText: '108.25',
        categoryId: 'c_move',
      },
    ],
    [
      'the incoming leg of the same transfer: the same from and to',
      { tx: incomingLeg, accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' },
      {
        kind: 'transfer',
        accountId: 'a_eur',
        toAccountId: 'a_usd',
        amountText: '100',
        toAmountText: '108.25',
        categoryId: 'c_move',
      },
    ],
    [
      'a transfer id without a known counterpart: a plain transaction',
      {
        tx: tx({ transfer_id: 'tr9', amount: 5 }),
        accounts: ACCOUNTS,
        today: '2026-04-01',
        format: 'COMMA_DOT',
      },
      { kind: 'income', accountId: 'a_eur' },
    ],
  ])('%s', (_name, start, expected) => {
    expect(initialForm(start)).toMatchObject(expected);
  });
});

describe('the destination amount of a new transfer', () => {
  // One unit in the base currency (usd).
  const rates = { usd: 1, eur: 1.08, jpy: 0.0067 };
  it.each<[number | null, string, string, string]>([
    [100, 'eur', 'usd', '108'],
    [100, 'usd', 'eur', '92.59'],
    [100, 'eur', 'jpy', '16119.4'],
    [50, 'usd', 'usd', '50'],
    [100, 'eur', 'xyz', ''],
    [null, 'eur', 'usd', ''],
  ])('%s %s in %s: %j', (amount, from, to, expected) => {
    expect(destinationPrefill(amount, from, to, rates, 'COMMA_DOT')).toBe(expected);
  });
});

describe('saving sends', () => {
  const form = initialForm({ accounts: ACCOUNTS, today: '2026-04-01', format: 'COMMA_DOT' });
  const base = { amount: 20, toAmount: 21.6, profileId: 'ws' };

  it.each<[string, Parameters<typeof savePlan>[0], string, object]>([
    [
      'a new expense, negative, without empty category and party',
      { ...base, form: { ...form, party: '  ' } },
      'create',
      { profile_id: 'ws', account_id: 'a_eur', amount: -20, date: '2026-04-01' },
    ],
    [
      'a new income, positive, with its party trimmed',
      { ...base, form: { ...form, kind: 'income', party: ' Boss ', categoryId: 'c_pay' } },
      'create',
      { amount: 20, party: 'Boss', category_id: 'c_pay' },
    ],
    [
      'a new transfer: the source negative',
      { ...base, form: { ...form, kind: 'transfer' } },
      'createTransfer',
      { from_account_id: 'a_eur', to_account_id: 'a_usd', from_amount: -20, to_amount: 21.6 },
    ],
    [
      'a transfer kept: the source positive, by transfer id',
      { ...base, form: { ...form, kind: 'transfer' }, tx: outgoingLeg },
      'updateTransfer',
      { transfer_id: 'tr1', from_amount: 20 },
    ],
    [
      'a plain transaction turned into a transfer',
      { ...base, form: { ...form, kind: 'transfer' }, tx: tx({}) },
      'convertToTransfer',
      { id: 't1', profile_id: 'ws', from_amount: 20 },
    ],
    [
      'a transfer leg turned into an expense',
      { ...base, form: { ...form, kind: 'expense' }, tx: outgoingLeg },
      'convertToRegular',
      { id: 't1', amount: -20 },
    ],
    [
      'an existing expense',
      { ...base, form: { ...form, kind: 'expense' }, tx: tx({}) },
      'update',
      { id: 't1', amount: -20 },
    ],
  ])('%s', (_name, values, op, input) => {
    const plan = savePlan(values);
    expect(plan.op).toBe(op);
    expect(plan.input).toMatchObject(input);
    if (!values.form.party.trim()) expect(plan.input).not.toHaveProperty('party');
    if (!values.form.categoryId) expect(plan.input).not.toHaveProperty('category_id');
  });
});

describe('"Plan for future" proposes', () => {
  const form = { description: '  ', party: ' Gym Co ', categoryId: 'c_fit', date: '2026-03-02' };
  it.each([
    { description: '  ', amount: -30, name: 'Gym Co', planned: 30 },
    { description: ' Membership ', amount: -30, name: 'Membership', planned: 30 },
    { description: '', amount: null, name: 'Gym Co', planned: null },
  ])('$name for $amount', ({ description, amount, name, planned }) => {
    expect(plannedPrefill({ ...(form as TransactionForm), description }, amount, 'chf')).toEqual({
      name,
      categoryId: 'c_fit',
      amount: planned,
      currency: 'chf',
      date: '2026-03-02',
    });
  });
});
