import './importResult.css';
import type { CommitResult } from '../../api/records';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { importResultSubtitle } from './importResultText';

interface Props {
  result: CommitResult;
  onClose: () => void;
}

/** A commit that left rows out: which lines, and why. */
export function ImportResultDialog({ result, onClose }: Props) {
  const errors = result.errors;
  return (
    <DialogShell
      title="Import finished with problems"
      description={importResultSubtitle(result)}
      onClose={onClose}
      cancelLabel="Close"
      wide
    >
      <div className="import-result__scroll">
        <table className="table" aria-label="Problem rows">
          <thead>
            <tr>
              <th>Line</th>
              <th>Reason</th>
              <th>Row</th>
            </tr>
          </thead>
          <tbody>
            {errors.map((error, index) => (
              <tr key={index}>
                <td className="amount">{error.row}</td>
                <td>{error.reason}</td>
                <td className="muted import-result__cells">{error.cells}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {result.failed > errors.length && (
        <p className="muted">
          Showing the first {errors.length} of {result.failed} problem rows.
        </p>
      )}
      <p className="muted">
        Line numbers refer to the CSV file. If every row failed, your import settings likely do not
        match this file.
      </p>
    </DialogShell>
  );
}
