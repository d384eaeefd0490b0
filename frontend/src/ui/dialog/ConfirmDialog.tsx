import { AlertDialog } from 'radix-ui';
import './dialog.css';
import type { ReactNode } from 'react';
import { useReturnFocus } from './useReturnFocus';

interface Props {
  title: string;
  description: ReactNode;
  /** Further content under the description, such as the list of what goes. */
  children?: ReactNode;
  confirmLabel: string;
  /** Red confirm button, for actions that destroy data. */
  destructive?: boolean;
  /** The action runs: both buttons are disabled and the dialog cannot be dismissed. */
  busy?: boolean;
  onConfirm: () => void;
  onCancel: () => void;
  /** More buttons before the confirm button, such as "Keep & unlink". */
  extraActions?: ReactNode;
}

/** Asks before an action; the caller closes it when the action has finished. */
export function ConfirmDialog({
  title,
  description,
  children,
  confirmLabel,
  destructive = false,
  busy = false,
  onConfirm,
  onCancel,
  extraActions,
}: Props) {
  const returnFocus = useReturnFocus();
  return (
    <AlertDialog.Root
      open
      onOpenChange={(open) => {
        if (!open && !busy) onCancel();
      }}
    >
      <AlertDialog.Portal>
        <AlertDialog.Overlay className="dialog-overlay" />
        <AlertDialog.Content
          className="dialog dialog--confirm"
          onEscapeKeyDown={(event) => {
            if (busy) event.preventDefault();
          }}
          onCloseAutoFocus={returnFocus}
        >
          <header className="dialog__header">
            <AlertDialog.Title className="dialog__title">{title}</AlertDialog.Title>
            <AlertDialog.Description className="dialog__description">
              {description}
            </AlertDialog.Description>
          </header>
          {children !== undefined && <div className="dialog__body">{children}</div>}
          <footer className="dialog__footer">
            {/* The focus starts here: a stray Enter keeps what the user has. */}
            <AlertDialog.Cancel className="button" disabled={busy}>
              Cancel
            </AlertDialog.Cancel>
            {extraActions}
            <button
              type="button"
              className={destructive ? 'button button--danger' : 'button button--primary'}
              disabled={busy}
              onClick={onConfirm}
            >
              {confirmLabel}
            </button>
          </footer>
        </AlertDialog.Content>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
