import type { UndoImportResult } from '../../api/records';
import { countOf } from '../../format/plural';

/** "Import undone: 40 transactions removed, 2 kept." */
export function undoneText({ removed, kept }: UndoImportResult): string {
  const keptText = kept > 0 ? `, ${countOf(kept, 'edited transaction')} kept` : '';
  return `Import undone: ${countOf(removed, 'transaction')} removed${keptText}.`;
}
