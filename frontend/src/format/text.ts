import type { TransactionWithMeta } from '../api/records';

/** By the computer's local time. */
export function greeting(now: Date): string {
  const hour = now.getHours();
  if (hour < 12) return 'Good morning';
  if (hour < 18) return 'Good afternoon';
  return 'Good evening';
}

/** A word as a person's name is written: a capital, then small letters ("Anna", "Jean-Luc"). */
const NAME_WORD = /^\p{Lu}\p{Ll}+(?:-\p{Lu}\p{Ll}+)?$/u;

/**
 * Whom the dashboard greets: the first name of a profile named like a person ("Anna Berg" is
 * greeted "Anna"), else the whole name ("Studio LLC", "Household", "the Bergs").
 */
export function greetingName(profileName: string): string {
  const words = profileName.trim().split(/\s+/);
  const [first, second] = words;
  if (words.length === 2 && first && second && NAME_WORD.test(first) && NAME_WORD.test(second)) {
    return first;
  }
  return words.join(' ');
}

type TitleFields = Pick<
  TransactionWithMeta,
  'description' | 'amount' | 'party' | 'transfer_id' | 'transfer_account_name'
>;

/** Which way a transfer leg's money went and the other account; null for other lines. */
export function transferLabel(
  tx: Pick<TitleFields, 'amount' | 'transfer_id' | 'transfer_account_name'>,
): string | null {
  if (!tx.transfer_id || !tx.transfer_account_name) return null;
  return `${tx.amount < 0 ? 'Transfer to' : 'Transfer from'} ${tx.transfer_account_name}`;
}

/** What a transaction line is called: its description, else its transfer label, else its party. */
export function transactionTitle(tx: TitleFields): string {
  if (tx.description.trim() !== '') return tx.description;
  return transferLabel(tx) ?? (tx.party ?? '').trim();
}

/** First letters of the first two words, upper-cased; "?" for a blank name. */
export function initials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return '?';
  return words
    .slice(0, 2)
    .map((word) => Array.from(word)[0] ?? '')
    .join('')
    .toUpperCase();
}

/** Whole percent, e.g. 42%. */
export function percent(value: number): string {
  return `${Math.round(value) + 0}%`;
}
