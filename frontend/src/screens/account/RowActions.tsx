import { Check, Split, Trash2 } from 'lucide-react';
import type { TransactionWithMeta } from '../../api/records';
import { IconButton } from '../../ui/IconButton';
import { isSplitParent } from './registerRows';

export interface RowActionHandlers {
  onMarkReviewed: (tx: TransactionWithMeta) => void;
  onSplit: (tx: TransactionWithMeta) => void;
  onDelete: (tx: TransactionWithMeta) => void;
}

interface Props extends RowActionHandlers {
  tx: TransactionWithMeta;
}

/** A top-level row's buttons; split parts have none. */
export function RowActions({ tx, onMarkReviewed, onSplit, onDelete }: Props) {
  const parent = isSplitParent(tx);
  const splittable = parent || (tx.transfer_id === null && tx.kind === 'regular');
  return (
    // Clicks here are the buttons', not the row's.
    <div
      className="register__actions"
      onClick={(event) => {
        event.stopPropagation();
      }}
    >
      {!tx.reviewed && (
        <IconButton
          label="Mark reviewed"
          onClick={() => {
            onMarkReviewed(tx);
          }}
        >
          <Check size={15} aria-hidden="true" />
        </IconButton>
      )}
      {splittable && (
        <IconButton
          label={parent ? 'Edit split' : 'Split'}
          onClick={() => {
            onSplit(tx);
          }}
        >
          <Split size={15} aria-hidden="true" />
        </IconButton>
      )}
      <IconButton
        label="Delete"
        onClick={() => {
          onDelete(tx);
        }}
      >
        <Trash2 size={15} aria-hidden="true" />
      </IconButton>
    </div>
  );
}
