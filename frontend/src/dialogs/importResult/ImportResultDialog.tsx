import './importResult.css';
import type { CommitResult, TransferProposal } from '../../api/records';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { TransferProposals } from '../transferProposals/TransferProposals';
import { importResultSubtitle } from './importResultText';

interface Props {
  result: CommitResult;
  /** Transfers between the new rows and the profile's other accounts. */
  proposals: readonly TransferProposal[];
  onClose: () => void;
}

/** What a commit did: which lines it left out and why, and the transfers it found. */
export function ImportResultDialog({ result, proposals, onClose }: Props) {
  const errors = result.errors;
  return (
    <DialogShell
      title={result.failed > 0 ? 'Import finished with problems' : 'Import finished'}
      description={importResultSubtitle(result)}
      onClose={onClose}
      cancelLabel="Close"
      wide
    >
      {proposals.length > 0 && <TransferProposals proposals={proposals} onLinked={onClose} />}
      {result.failed > 0 && (
        <>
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
            Line numbers refer to the CSV file. If every row failed, your import settings likely do
            not match this file.
          </p>
        </>
      )}
    </DialogShell>
  );
}
