import type { ImportBatch } from '../../api/records';
import { countOf } from '../../format/plural';

const FORMAT_NAMES: Record<string, string> = {
  csv: 'CSV',
  ofx: 'OFX',
  qif: 'QIF',
  camt053: 'CAMT.053',
};

/** "CSV · 40 imported, 2 duplicates skipped, 1 unreadable". */
export function importFacts(batch: ImportBatch): string {
  const parts = [`${countOf(batch.inserted, 'row')} imported`];
  if (batch.skipped > 0) parts.push(`${countOf(batch.skipped, 'duplicate')} skipped`);
  if (batch.failed > 0) parts.push(`${batch.failed} unreadable`);
  return `${FORMAT_NAMES[batch.file_format] ?? batch.file_format} · ${parts.join(', ')}`;
}

/** The import's time, stored in UTC, as the user's local date and time. */
export function importedWhen(utc: string): string {
  const when = new Date(`${utc.replace(' ', 'T')}Z`);
  if (Number.isNaN(when.getTime())) return utc;
  return when.toLocaleString(undefined, { dateStyle: 'medium', timeStyle: 'short' });
}
