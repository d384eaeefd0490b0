import { describe, expect, it } from 'vitest';
import { accountTypeIcon, accountTypeLabel, isLiability } from './accountTypes';
import { assetIcon } from './assetIcon';
import { greeting, greetingName, initials, percent, transactionTitle } from './text';

describe('greeting', () => {
  it.each([
    [0, 0, 'Good morning'],
    [11, 59, 'Good morning'],
    [12, 0, 'Good afternoon'],
    [17, 59, 'Good afternoon'],
    [18, 0, 'Good evening'],
    [23, 59, 'Good evening'],
  ])('at %i:%i local time says %s', (hour, minute, expected) => {
    expect(greeting(new Date(2024, 2, 5, hour, minute))).toBe(expected);
  });
});

describe('greetingName', () => {
  it.each([
    ['Anna Berg', 'Anna'],
    ['  Jean-Luc   Picard ', 'Jean-Luc'],
    ['Élodie Durand', 'Élodie'],
    ['Studio LLC', 'Studio LLC'],
    ['Acme GmbH', 'Acme GmbH'],
    ['Household', 'Household'],
    ['Anna Maria Berg', 'Anna Maria Berg'],
    ['anna berg', 'anna berg'],
    ['Studio  2', 'Studio 2'],
  ])('%j is greeted %j', (name, greeted) => {
    expect(greetingName(name)).toBe(greeted);
  });
});

describe('transactionTitle', () => {
  const base = {
    description: '',
    amount: -10,
    party: null,
    transfer_id: null,
    transfer_account_name: '',
  };

  it.each([
    ['the description', { description: 'Rent' }, 'Rent'],
    [
      'the description over transfer and party',
      {
        description: 'Rent',
        transfer_id: 'xfer_1',
        transfer_account_name: 'Savings',
        party: 'Landlord',
      },
      'Rent',
    ],
    [
      '"Transfer to" for money leaving',
      { transfer_id: 'xfer_1', transfer_account_name: 'Savings' },
      'Transfer to Savings',
    ],
    [
      '"Transfer from" for money arriving',
      { amount: 10, transfer_id: 'xfer_1', transfer_account_name: 'Savings' },
      'Transfer from Savings',
    ],
    [
      '"Transfer from" for zero',
      { amount: 0, transfer_id: 'xfer_1', transfer_account_name: 'Savings' },
      'Transfer from Savings',
    ],
    [
      'the party when the counterpart is unknown',
      { transfer_id: 'xfer_1', party: ' Shop ' },
      'Shop',
    ],
    [
      'the trimmed party for a blank description',
      { description: '   ', party: '  Bakery ' },
      'Bakery',
    ],
    ['empty when nothing is known', {}, ''],
  ])('shows %s', (_what, fields, expected) => {
    expect(transactionTitle({ ...base, ...fields })).toBe(expected);
  });
});

describe('initials', () => {
  it.each([
    ['Anna Maria Smith', 'AM'],
    ['  anna   smith  ', 'AS'],
    ['household', 'H'],
    ['émile zola', 'ÉZ'],
    ['', '?'],
    ['   ', '?'],
  ])('%j → %s', (name, expected) => {
    expect(initials(name)).toBe(expected);
  });
});

describe('assetIcon', () => {
  it.each([
    ['Family Home', 'house'],
    ['Garage Space', 'car'],
    ['Carport House', 'house'],
    ['City APARTMENT', 'house'],
    ['Ford Mondeo', 'car'],
    ['Company vehicle', 'car'],
    ['Gold coins', 'generic'],
  ])('%s gets the %s icon', (name, expected) => {
    expect(assetIcon(name)).toBe(expected);
  });
});

describe('account types', () => {
  it.each([
    ['checking', 'Checking', false],
    ['credit_card', 'Credit Card', true],
    ['loan', 'Loan / Debt', true],
    ['crypto', 'Crypto', false],
    ['brokerage', 'brokerage', false],
  ])('%s is labelled %s (liability: %s)', (type, label, liability) => {
    expect(accountTypeLabel(type)).toBe(label);
    expect(isLiability(type)).toBe(liability);
  });

  it('gives unknown types the generic icon', () => {
    expect(accountTypeIcon('savings')).toBe('savings');
    expect(accountTypeIcon('brokerage')).toBe('generic');
  });
});

describe('percent', () => {
  it.each([
    [42.4, '42%'],
    [42.5, '43%'],
    [-0.4, '0%'],
    [150, '150%'],
  ])('%s → %s', (value, expected) => {
    expect(percent(value)).toBe(expected);
  });
});
