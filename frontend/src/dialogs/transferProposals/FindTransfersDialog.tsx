import type { TransferProposal } from '../../api/records';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { TransferProposals } from './TransferProposals';

interface Props {
  proposals: readonly TransferProposal[];
  onClose: () => void;
}

/** "Find transfers": the account's rows awaiting review that look like half of a transfer. */
export function FindTransfersDialog({ proposals, onClose }: Props) {
  return (
    <DialogShell
      title="Find transfers"
      description="Rows awaiting review whose other half is in another of your accounts."
      onClose={onClose}
      cancelLabel="Close"
      wide
    >
      <TransferProposals proposals={proposals} onLinked={onClose} />
    </DialogShell>
  );
}
