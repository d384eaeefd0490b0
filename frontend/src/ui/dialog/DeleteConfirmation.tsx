import type { ReactNode } from 'react';
import { DialogShell } from './DialogShell';

interface Props {
  title: string;
  /** The sentence under the title. */
  sentence: string;
  /** What goes, one entry per line. */
  items: ReactNode[];
  busy: boolean;
  onDelete: () => void;
  /** Back to the dialog's form. */
  onBack: () => void;
  onClose: () => void;
}

/** The view a record dialog switches to before deleting: what goes, and a red confirm. */
export function DeleteConfirmation({
  title,
  sentence,
  items,
  busy,
  onDelete,
  onBack,
  onClose,
}: Props) {
  return (
    <DialogShell
      title={title}
      description={sentence}
      primaryLabel="Delete permanently"
      destructive
      busy={busy}
      onPrimary={onDelete}
      onCancel={onBack}
      onClose={onClose}
    >
      <h3 className="delete-list__heading">{"You're about to delete:"}</h3>
      <ul className="delete-list">
        {items.map((item, index) => (
          // The entries are fixed per dialog and never reorder.
          <li key={index}>{item}</li>
        ))}
      </ul>
    </DialogShell>
  );
}
