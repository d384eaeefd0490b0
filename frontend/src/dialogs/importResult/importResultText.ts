import type { CommitResult } from '../../api/records';
import { countOf } from '../../format/plural';

/**
 * What a commit brings: a toast, or the result dialog when rows could not be read or transfers
 * are proposed.
 */
export type ImportOutcome = { kind: 'info' | 'error'; msg: string } | { kind: 'dialog' };

export function importOutcome(result: CommitResult, proposals = 0): ImportOutcome {
  const { inserted, skipped, failed } = result;
  if (inserted === 0 && skipped === 0 && failed === 0) {
    return {
      kind: 'error',
      msg: 'Imported 0 transactions due to an import error. Compare your import settings with the import file.',
    };
  }
  if (failed > 0 || proposals > 0) return { kind: 'dialog' };
  const duplicates = skipped > 0 ? ` (${countOf(skipped, 'duplicate')} skipped)` : '';
  return { kind: 'info', msg: `Imported ${countOf(inserted, 'transaction')}${duplicates}.` };
}

/** The result dialog's explanation: what went in, what was skipped, what could not be read. */
export function importResultSubtitle({ inserted, skipped, failed }: CommitResult): string {
  const duplicates = skipped > 0 ? `, skipped ${countOf(skipped, 'duplicate')}` : '';
  const unread =
    failed > 0 ? ` ${countOf(failed, 'row')} could not be read and were not imported.` : '';
  return `Imported ${countOf(inserted, 'transaction')}${duplicates}.${unread}`;
}
