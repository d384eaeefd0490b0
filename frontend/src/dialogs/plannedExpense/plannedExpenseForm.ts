import type { FutureExpense } from '../../api/records';
import { amountForEditing } from '../../format/amountInput';
import { CRYPTO_CODES, currencyDecimals, FIAT_CODES } from '../../format/currencies';
import type { NumberFormat } from '../../format/numberFormat';
import { cadenceInfo, type Cadence } from '../../format/recurrence';

export type PlannedKind = 'recurring' | 'one_time';

/** What "Plan for future" carries over from a transaction. */
export interface PlannedPrefill {
  name: string;
  categoryId: string | null;
  /** Positive; null when the transaction's amount did not read as one. */
  amount: number | null;
  currency: string;
  date: string;
}

export interface PlannedForm {
  kind: PlannedKind;
  name: string;
  categoryId: string | null;
  cadence: Cadence;
  /** Digits only; empty while the user retypes it. */
  intervalText: string;
  amountText: string;
  currency: string;
  startsOn: string;
  estimated: boolean;
}

interface Start {
  expense?: FutureExpense;
  prefill?: PlannedPrefill;
  /** The profile's first category, for a new entry without one. */
  firstCategoryId: string | null;
  base: string;
  today: string;
  format: NumberFormat;
}

/** The fields of an existing entry, of a prefill, or of a new recurring monthly entry. */
export function initialPlannedForm({
  expense,
  prefill,
  firstCategoryId,
  base,
  today,
  format,
}: Start): PlannedForm {
  const currency = expense?.currency ?? prefill?.currency ?? base;
  const amount = expense?.amount ?? prefill?.amount ?? null;
  return {
    kind: expense?.kind === 'one_time' ? 'one_time' : 'recurring',
    name: expense?.name ?? prefill?.name ?? '',
    categoryId: expense?.category_id ?? prefill?.categoryId ?? firstCategoryId,
    cadence: cadenceInfo(expense?.cadence).value,
    intervalText: String(Math.max(1, expense?.interval ?? 1)),
    amountText: amount === null ? '' : amountForEditing(amount, format, currencyDecimals(currency)),
    currency,
    startsOn: expense?.starts_on ?? prefill?.date ?? today,
    estimated: expense?.estimated ?? false,
  };
}

/** The interval as typed: digits only. */
export function intervalTyping(text: string): string {
  return text.replace(/\D/g, '');
}

/** The interval once the field is left: below 1 or empty becomes 1. */
export function intervalOf(text: string): number {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) && value >= 1 ? value : 1;
}

/** Every fiat and crypto code, with the entry's and the base currency, sorted. */
export function plannedCurrencyCodes(current: string, base: string): string[] {
  return [...new Set([...FIAT_CODES, ...CRYPTO_CODES, current, base])].sort();
}

/** The record `FutureExpenses.Save` takes; an empty id creates the entry. */
export function plannedRecord(
  form: PlannedForm,
  amount: number,
  profileId: string,
  id: string,
): FutureExpense {
  const recurring = form.kind === 'recurring';
  return {
    id,
    profile_id: profileId,
    kind: form.kind,
    name: form.name.trim() || 'Untitled',
    category_id: form.categoryId ?? '',
    amount,
    currency: form.currency,
    cadence: recurring ? form.cadence : null,
    interval: recurring ? intervalOf(form.intervalText) : 1,
    starts_on: form.startsOn,
    estimated: form.estimated,
  };
}
