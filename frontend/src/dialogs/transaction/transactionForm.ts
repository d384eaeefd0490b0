import type { Account, RateMap, TransactionWithMeta } from '../../api/records';
import type { PlannedPrefill } from '../plannedExpense/plannedExpenseForm';
import { amountForEditing } from '../../format/amountInput';
import { currencyDecimals } from '../../format/currencies';
import type { NumberFormat } from '../../format/numberFormat';
import { convert } from '../../format/rates';

export type TransactionKind = 'expense' | 'income' | 'transfer';

/** The dialog's fields; amounts are the typed texts, always without sign. */
export interface TransactionForm {
  kind: TransactionKind;
  /** The account of an expense or income, the "from" account of a transfer. */
  accountId: string;
  toAccountId: string;
  date: string;
  amountText: string;
  toAmountText: string;
  categoryId: string | null;
  description: string;
  party: string;
}

/** A leg of a transfer whose other leg is known. */
export function isTransferLeg(tx: TransactionWithMeta): boolean {
  return tx.transfer_id !== null && tx.transfer_account_id !== '';
}

export function initialKind(tx: TransactionWithMeta | undefined): TransactionKind {
  if (!tx) return 'expense';
  if (isTransferLeg(tx)) return 'transfer';
  return tx.amount >= 0 ? 'income' : 'expense';
}

function editing(value: number, currency: string | undefined, format: NumberFormat): string {
  return amountForEditing(Math.abs(value), format, currencyDecimals(currency ?? 'usd'));
}

function currencyOf(accounts: readonly Account[], id: string): string | undefined {
  return accounts.find((account) => account.id === id)?.currency;
}

/** The first account other than `id`, for a transfer's destination. */
export function otherAccount(accounts: readonly Account[], id: string): string {
  return accounts.find((account) => account.id !== id)?.id ?? '';
}

/** An existing transaction seen as an expense or income: its own account and size. */
export function regularValues(
  tx: TransactionWithMeta,
  accounts: readonly Account[],
  format: NumberFormat,
): Pick<TransactionForm, 'accountId' | 'amountText' | 'categoryId'> {
  return {
    accountId: tx.account_id,
    amountText: editing(tx.amount, currencyOf(accounts, tx.account_id), format),
    categoryId: tx.category_id,
  };
}

/** A transfer leg seen as the whole transfer: the negative leg is the "from" side. */
export function transferValues(
  tx: TransactionWithMeta,
  accounts: readonly Account[],
  format: NumberFormat,
): Pick<
  TransactionForm,
  'accountId' | 'toAccountId' | 'amountText' | 'toAmountText' | 'categoryId'
> {
  const outgoing = tx.amount < 0;
  const from = outgoing ? tx.account_id : tx.transfer_account_id;
  const to = outgoing ? tx.transfer_account_id : tx.account_id;
  const fromAmount = outgoing ? tx.amount : tx.transfer_amount;
  const toAmount = outgoing ? tx.transfer_amount : tx.amount;
  return {
    accountId: from,
    toAccountId: to,
    amountText: editing(fromAmount, currencyOf(accounts, from), format),
    toAmountText: editing(toAmount, currencyOf(accounts, to), format),
    categoryId: tx.category_id ?? tx.transfer_category_id,
  };
}

interface Start {
  tx?: TransactionWithMeta;
  /** The account a new transaction is entered from. */
  accountId?: string;
  /** A new transaction starts as a transfer. */
  transfer?: boolean;
  /** Sorted by name. */
  accounts: readonly Account[];
  today: string;
  format: NumberFormat;
}

/** What the dialog shows when it opens. */
export function initialForm({
  tx,
  accountId,
  transfer = false,
  accounts,
  today,
  format,
}: Start): TransactionForm {
  const kind = !tx && transfer ? 'transfer' : initialKind(tx);
  if (!tx) {
    const from = accountId ?? accounts[0]?.id ?? '';
    return {
      kind,
      accountId: from,
      toAccountId: otherAccount(accounts, from),
      date: today,
      amountText: '',
      toAmountText: '',
      categoryId: null,
      description: '',
      party: '',
    };
  }
  const common = { kind, date: tx.date, description: tx.description, party: tx.party ?? '' };
  if (kind === 'transfer') return { ...common, ...transferValues(tx, accounts, format) };
  return {
    ...common,
    ...regularValues(tx, accounts, format),
    toAccountId: otherAccount(accounts, tx.account_id),
    toAmountText: '',
  };
}

/**
 * The destination amount a new transfer proposes: the source amount converted with the rate
 * map, ready for editing; empty without an amount or a rate.
 */
export function destinationPrefill(
  amount: number | null,
  fromCurrency: string,
  toCurrency: string,
  rates: RateMap | null | undefined,
  format: NumberFormat,
): string {
  if (amount === null) return '';
  const converted = convert(amount, fromCurrency, toCurrency, rates);
  if (converted === null) return '';
  return amountForEditing(converted, format, currencyDecimals(toCurrency));
}

export function subtitle(kind: TransactionKind, tx: TransactionWithMeta | undefined): string {
  if (!tx) {
    return kind === 'transfer'
      ? 'Move money between two of your accounts.'
      : 'Log a single expense or income.';
  }
  if (isTransferLeg(tx)) return "Update the transfer's accounts, amount, or date.";
  return 'Update description, category, amount, or move it to another account.';
}

/** "Plan for future": the planned expense an expense proposes. */
export function plannedPrefill(
  form: TransactionForm,
  amount: number | null,
  currency: string,
): PlannedPrefill {
  return {
    name: form.description.trim() || form.party.trim(),
    categoryId: form.categoryId,
    amount: amount === null ? null : Math.abs(amount),
    currency,
    date: form.date,
  };
}
