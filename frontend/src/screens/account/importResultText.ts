import type { CommitResult } from '../../api/records';

function count(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

/** The toast after an import that read every row, or null when it must say more. */
export function importToast(result: CommitResult): { kind: 'info' | 'error'; msg: string } {
  const { inserted, skipped, failed } = result;
  if (inserted === 0 && skipped === 0 && failed === 0) {
    return {
      kind: 'error',
      msg: 'Imported 0 transactions due to an import error. Compare your import settings with the import file.',
    };
  }
  if (failed > 0) {
    const duplicates = skipped > 0 ? `, skipped ${count(skipped, 'duplicate', 'duplicates')}` : '';
    return {
      kind: 'error',
      msg: `Imported ${count(inserted, 'transaction', 'transactions')}${duplicates}. ${count(failed, 'row', 'rows')} could not be read and were not imported.`,
    };
  }
  const duplicates = skipped > 0 ? ` (${skipped} duplicates skipped)` : '';
  return { kind: 'info', msg: `Imported ${inserted} transactions${duplicates}.` };
}
