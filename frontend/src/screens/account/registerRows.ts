import type { TransactionWithMeta } from '../../api/records';

/** One line of the drawn register: a transaction, or a part under its expanded split. */
export type RegisterLine =
  | { type: 'transaction'; tx: TransactionWithMeta }
  | { type: 'part'; tx: TransactionWithMeta; parentId: string };

export function isSplitParent(tx: TransactionWithMeta): boolean {
  return tx.splits.length > 0;
}

/** The loaded rows with the parts of every expanded split right below it. */
export function registerLines(
  rows: readonly TransactionWithMeta[],
  expanded: ReadonlySet<string>,
): RegisterLine[] {
  const lines: RegisterLine[] = [];
  for (const tx of rows) {
    lines.push({ type: 'transaction', tx });
    if (expanded.has(tx.id)) {
      for (const part of tx.splits) lines.push({ type: 'part', tx: part, parentId: tx.id });
    }
  }
  return lines;
}

/** What the register says when it has no rows. */
export function emptyRegisterText(search: string, filter: string): string {
  if (search !== '') return `Nothing matches "${search}". Try a different search.`;
  if (filter === 'unreviewed') return 'No transactions need review.';
  if (filter === 'uncategorized') return 'Everything is categorized.';
  return 'No transactions yet. Add one manually, or import a CSV.';
}
