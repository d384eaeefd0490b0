import { describe, expect, it } from 'vitest';
import { formChanged } from './formChanged';

const start = {
  kind: 'expense',
  amountText: '',
  categoryId: null as string | null,
  date: '2026-12-18',
};

describe('formChanged', () => {
  it.each([
    ['the same values', {}, false],
    ['a typed amount', { amountText: '1' }, true],
    ['a chosen category', { categoryId: 'c1' }, true],
    ['another kind', { kind: 'income' }, true],
    ['a date the field could not read', { date: '' }, true],
    ['a field typed and typed back', { amountText: '' }, false],
  ])('%s', (_name, patch, changed) => {
    expect(formChanged(start, { ...start, ...patch })).toBe(changed);
  });
});
