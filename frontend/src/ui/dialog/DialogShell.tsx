import { Dialog } from 'radix-ui';
import './dialog.css';
import { useState, type FormEvent, type ReactNode } from 'react';
import { ConfirmDialog } from './ConfirmDialog';
import { useReturnFocus } from './useReturnFocus';

export interface DialogShellProps {
  title: string;
  /** The one-line explanation under the title. */
  description?: ReactNode;
  children?: ReactNode;
  /** Without one the dialog only shows something, closed by "Cancel". */
  primaryLabel?: string;
  /** Runs on the primary button and on Enter in a field, only while the form is valid. */
  onPrimary?: () => void;
  /** The form is not valid yet. */
  invalid?: boolean;
  /** A call of the dialog runs: every button is disabled and the dialog cannot be dismissed. */
  busy?: boolean;
  /** Shown on the primary button while busy, e.g. "Creating…". */
  busyLabel?: string;
  destructive?: boolean;
  /** "Cancel" in the footer; defaults to closing. */
  onCancel?: () => void;
  /** The footer's closing button, "Cancel" unless the dialog only shows something. */
  cancelLabel?: string;
  /** Escape, the backdrop, or Cancel when `onCancel` is not given. */
  onClose: () => void;
  /** The user has changed something: closing asks before throwing it away. */
  dirty?: boolean;
  /** Further buttons at the footer's start, such as "Delete" or "Archive". */
  extraActions?: ReactNode;
  wide?: boolean;
  /** Wider still, for a table beside a table (a statement as stored and as written). */
  extraWide?: boolean;
  /** Where focus goes when the dialog opens; the first field by default. */
  onOpenAutoFocus?: (event: Event) => void;
}

function dialogClass(wide: boolean | 'extra', extras: boolean): string {
  if (wide === 'extra') return 'dialog dialog--extra-wide';
  if (wide) return 'dialog dialog--wide';
  // Four buttons in the footer ("Delete", "Plan for future", "Cancel", "Save changes") need
  // more than the plain width to stay on one line each.
  return extras ? 'dialog dialog--extras' : 'dialog';
}

/**
 * Every dialog's frame: title and explanation, a body, and a footer with "Cancel" and the
 * primary button. While a call runs, all of it is disabled and the dialog stays open; after a
 * failure it is still there with the user's input.
 */
export function DialogShell({
  title,
  description,
  children,
  primaryLabel,
  onPrimary,
  invalid = false,
  busy = false,
  busyLabel,
  destructive = false,
  onCancel,
  cancelLabel = 'Cancel',
  onClose,
  dirty = false,
  extraActions,
  wide = false,
  extraWide = false,
  onOpenAutoFocus,
}: DialogShellProps) {
  const returnFocus = useReturnFocus();
  const [askingToDiscard, setAskingToDiscard] = useState(false);
  function requestClose() {
    if (dirty) setAskingToDiscard(true);
    else onClose();
  }
  function submit(event: FormEvent) {
    event.preventDefault();
    if (!invalid && !busy) onPrimary?.();
  }
  function holdWhileBusy(event: Event) {
    if (busy) event.preventDefault();
  }
  // The dialog hears Escape first; a field whose suggestion list is open closes only the list.
  function onEscape(event: KeyboardEvent) {
    const target = event.target;
    const listOpen = target instanceof Element && target.getAttribute('aria-expanded') === 'true';
    if (busy || listOpen) event.preventDefault();
  }

  return (
    <Dialog.Root
      open
      onOpenChange={(open) => {
        if (!open && !busy) requestClose();
      }}
    >
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content
          className={dialogClass(extraWide ? 'extra' : wide, Boolean(extraActions))}
          onEscapeKeyDown={onEscape}
          onInteractOutside={holdWhileBusy}
          onOpenAutoFocus={onOpenAutoFocus}
          onCloseAutoFocus={returnFocus}
          // Without an explanation there is nothing to describe the dialog by.
          {...(description === undefined ? { 'aria-describedby': undefined } : {})}
        >
          <header className="dialog__header">
            <Dialog.Title className="dialog__title">{title}</Dialog.Title>
            {description !== undefined && (
              <Dialog.Description className="dialog__description">{description}</Dialog.Description>
            )}
          </header>
          <form className="dialog__form" onSubmit={submit} noValidate>
            <fieldset className="dialog__fieldset" disabled={busy}>
              {children !== undefined && <div className="dialog__body">{children}</div>}
              <footer className="dialog__footer">
                <div className="dialog__extra">{extraActions}</div>
                <button type="button" className="button" onClick={onCancel ?? requestClose}>
                  {cancelLabel}
                </button>
                {primaryLabel !== undefined && (
                  <button
                    type="submit"
                    className={destructive ? 'button button--danger' : 'button button--primary'}
                    disabled={invalid || busy}
                  >
                    {busy && busyLabel ? busyLabel : primaryLabel}
                  </button>
                )}
              </footer>
            </fieldset>
          </form>
        </Dialog.Content>
      </Dialog.Portal>
      {askingToDiscard && (
        <ConfirmDialog
          title="Discard changes?"
          description="What you have entered in this dialog will be lost."
          confirmLabel="Discard"
          destructive
          onConfirm={onClose}
          onCancel={() => {
            setAskingToDiscard(false);
          }}
        />
      )}
    </Dialog.Root>
  );
}
