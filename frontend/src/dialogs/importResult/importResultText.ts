import type { CommitResult } from '../../api/records';

function count(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

/** What a commit brings: a toast, or the result dialog when rows could not be read. */
export type ImportOutcome = { kind: 'info' | 'error'; msg: string } | { kind: 'dialog' };

export function importOutcome(result: CommitResult): ImportOutcome {
  const { inserted, skipped, failed } = result;
  if (inserted === 0 && skipped === 0 && failed === 0) {
    return {
      kind: 'error',
      msg: 'Imported 0 transactions due to an import error. Compare your import settings with the import file.',
    };
  }
  if (failed > 0) return { kind: 'dialog' };
  const duplicates = skipped > 0 ? ` (${skipped} duplicates skipped)` : '';
  return { kind: 'info', msg: `Imported ${inserted} transactions${duplicates}.` };
}

/** The result dialog's explanation: what went in, what was skipped, what could not be read. */
export function importResultSubtitle({ inserted, skipped, failed }: CommitResult): string {
  const duplicates = skipped > 0 ? `, skipped ${count(skipped, 'duplicate', 'duplicates')}` : '';
  return `Imported ${count(inserted, 'transaction', 'transactions')}${duplicates}. ${count(failed, 'row', 'rows')} could not be read and were not imported.`;
}
