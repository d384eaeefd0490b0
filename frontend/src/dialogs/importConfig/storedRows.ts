import type { ImportPreview, ImportSummary, StoredRow } from '../../api/records';
import { countOf } from '../../format/plural';

/** One line of a statement in the preview: what it stores, and the file's own cells if any. */
export interface PreviewRow {
  /** Null when the line cannot be read (`error` says why) or is blank (passed over). */
  stored: StoredRow | null;
  /** Why the line cannot be read. */
  error?: string;
  /** Already in the account: an import skips it. */
  duplicate: boolean;
  /** The file's cells, for formats that have them. */
  cells?: readonly string[];
}

/** A column of the file's own cells: its heading and the field it is read into. */
export interface SourceColumn {
  heading: string;
  field: string | null;
}

/** A CSV preview's data rows as lines, with their cells. */
export function csvPreviewRows(preview: ImportPreview): PreviewRow[] {
  const statuses = preview.row_statuses;
  return preview.rows.map((cells, index) => {
    const status = statuses[index];
    return {
      stored: status?.stored ?? null,
      ...(status?.error === undefined ? {} : { error: status.error }),
      duplicate: status?.duplicate === true,
      cells,
    };
  });
}

/** A statement's entries as lines: it has no cells of its own. */
export function statementPreviewRows(preview: ImportPreview): PreviewRow[] {
  return preview.row_statuses.map((status) => ({
    stored: status.stored ?? null,
    ...(status.error === undefined ? {} : { error: status.error }),
    duplicate: status.duplicate === true,
  }));
}

/** "40 transactions will be imported", then what is skipped and what cannot be read. */
export function importCountsText(summary: ImportSummary): string {
  const parts = [`${countOf(summary.to_import, 'transaction')} will be imported`];
  if (summary.duplicates > 0) {
    parts.push(`${countOf(summary.duplicates, 'duplicate')} skipped`);
  }
  if (summary.failed > 0) {
    parts.push(`${countOf(summary.failed, 'row')} can't be read`);
  }
  return `${parts.join(', ')}.`;
}

/** The import button's label: "Import 40 transactions", "Import 1 transaction". */
export function importButtonLabel(summary: ImportSummary): string {
  return `Import ${countOf(summary.to_import, 'transaction')}`;
}
