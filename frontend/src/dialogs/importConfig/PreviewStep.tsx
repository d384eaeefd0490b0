import type { ImportPreview } from '../../api/records';
import { previewColumns, previewSummary, type ImportForm } from './importForm';
import { StoredRowsPreview } from './StoredRowsPreview';
import { csvPreviewRows, importCountsText } from './storedRows';

interface Props {
  form: ImportForm;
  path: string | null;
  /** The last preview read for the file, also while a newer one loads. */
  preview: ImportPreview | undefined;
  /** The account's currency. */
  currency: string;
  /** The dialog imports the file: it also says what the import will do. */
  importing?: boolean;
  onPickFile: () => void;
  onForgetFile: () => void;
  picking: boolean;
}

/** Rows shown from the sample. */
export const SHOWN_ROWS = 3;

export function fileName(path: string): string {
  return path.split('/').filter(Boolean).at(-1) ?? path;
}

/** The mapping tried on a sample file: a summary, then its first rows as they would be stored. */
export function PreviewStep({
  form,
  path,
  preview,
  currency,
  importing = false,
  onPickFile,
  onForgetFile,
  picking,
}: Props) {
  if (path === null) {
    return (
      <div className="card import-pick">
        <strong>Pick a CSV file</strong>
        <p className="muted">Nothing leaves your machine, the file is parsed locally.</p>
        <button type="button" className="button" disabled={picking} onClick={onPickFile}>
          Pick file
        </button>
      </div>
    );
  }
  const statuses = preview?.row_statuses ?? [];
  return (
    <>
      <div className="import-file">
        <span className="import-file__name" title={path}>
          {fileName(path)}
        </span>
        <button type="button" className="button button--quiet" onClick={onForgetFile}>
          Choose different file
        </button>
      </div>
      {preview && (
        <>
          <p
            className={`import-summary ${statuses.every((status) => status.ok) ? 'positive' : 'negative'}`}
          >
            {previewSummary(preview)}
          </p>
          {/* The summary above speaks of the rows shown; an import also skips what the account
              already holds and what cannot be read further down. */}
          {importing && (preview.summary.duplicates > 0 || preview.summary.failed > 0) && (
            <p className="import-counts">{importCountsText(preview.summary)}</p>
          )}
          <StoredRowsPreview
            rows={csvPreviewRows(preview)}
            shown={SHOWN_ROWS}
            currency={currency}
            summary={preview.summary}
            sourceColumns={previewColumns(preview, form)}
            caption="Highlighted cells will be imported. If something looks wrong, go back and adjust the mapping."
          />
        </>
      )}
    </>
  );
}
