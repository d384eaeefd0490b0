import type { ImportPreview } from '../../api/records';
import { previewColumns, previewSummary, type ImportForm } from './importForm';
import { countOf } from '../../format/plural';

interface Props {
  form: ImportForm;
  path: string | null;
  /** The last preview read for the file, also while a newer one loads. */
  preview: ImportPreview | undefined;
  onPickFile: () => void;
  onForgetFile: () => void;
  picking: boolean;
}

/** Rows shown from the sample. */
const SHOWN_ROWS = 3;

function fileName(path: string): string {
  return path.split('/').filter(Boolean).at(-1) ?? path;
}

/** The mapping tried on a sample file: a summary, then its first rows as they would be read. */
export function PreviewStep({ form, path, preview, onPickFile, onForgetFile, picking }: Props) {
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
  const rows = preview?.rows ?? [];
  const statuses = preview?.row_statuses ?? [];
  const shown = rows.slice(0, SHOWN_ROWS);
  const columns = preview ? previewColumns(preview, form) : [];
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
          <p className={statuses.every((status) => status.ok) ? 'positive' : 'negative'}>
            {previewSummary(preview)}
          </p>
          <div className="card import-preview">
            <p className="muted import-preview__count">
              {shown.length} of {countOf(rows.length, 'row')} shown
            </p>
            {/* Reachable by keyboard: a wide file scrolls sideways. */}
            <div
              className="import-preview__scroll"
              tabIndex={0}
              role="region"
              aria-label="Preview rows"
            >
              <table className="table import-preview__table" aria-label="Preview">
                <thead>
                  <tr>
                    {columns.map((column, index) => (
                      <th key={index}>
                        <span className="import-preview__heading">{column.heading}</span>
                        {column.field && (
                          <span className="import-preview__field">{column.field}</span>
                        )}
                      </th>
                    ))}
                  </tr>
                </thead>
                <tbody>
                  {shown.map((row, rowIndex) => {
                    const status = statuses[rowIndex];
                    const failed = status !== undefined && !status.ok;
                    return (
                      <tr
                        key={rowIndex}
                        className={failed ? 'import-preview__row--failed' : undefined}
                        title={failed ? status.error : undefined}
                      >
                        {columns.map((column, index) => (
                          <td
                            key={index}
                            className={column.field ? 'import-preview__cell--mapped' : undefined}
                          >
                            {row[index] ?? ''}
                          </td>
                        ))}
                      </tr>
                    );
                  })}
                </tbody>
              </table>
            </div>
            <p className="muted import-preview__caption">
              Highlighted cells will be imported. If something looks wrong, go back and adjust the
              mapping.
            </p>
          </div>
        </>
      )}
    </>
  );
}
