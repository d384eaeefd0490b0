import type { TransactionWithMeta } from '../../api/records';
import { shortDate } from '../../format/dates';
import { signedMoney } from '../../format/money';
import type { NumberFormat } from '../../format/numberFormat';

/** How the user knows the transaction: its description and party, as the register shows them. */
export function transactionName(tx: Pick<TransactionWithMeta, 'description' | 'party'>): string {
  const description = tx.description.trim();
  const party = (tx.party ?? '').trim();
  if (description !== '' && party !== '' && description !== party) {
    return `“${description}” (${party})`;
  }
  const either = description || party;
  return either === '' ? 'the transaction' : `“${either}”`;
}

/** The delete confirmation's sentence: which transaction goes, by name, amount and date. */
export function deletionSentence(
  tx: Pick<TransactionWithMeta, 'description' | 'party' | 'date' | 'amount'>,
  currency: string,
  format: NumberFormat,
): string {
  const amount = signedMoney(tx.amount, currency, format);
  return `This will permanently remove ${transactionName(tx)}, ${amount} on ${shortDate(tx.date)}. This cannot be undone.`;
}
