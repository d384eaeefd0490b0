// @vitest-environment jsdom
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { Field } from '../fields/Field';
import { TextInput } from '../fields/TextInput';
import { ConfirmDialog } from './ConfirmDialog';
import { DialogShell } from './DialogShell';

function NameDialog({
  busy = false,
  onSave = vi.fn(),
  onClose = vi.fn(),
}: {
  busy?: boolean;
  onSave?: (name: string) => void;
  onClose?: () => void;
}) {
  const [name, setName] = useState('');
  return (
    <DialogShell
      title="Add asset"
      description="Anything with a value."
      primaryLabel="Add asset"
      invalid={name.trim() === ''}
      busy={busy}
      onPrimary={() => {
        onSave(name);
      }}
      onClose={onClose}
      dirty={name !== ''}
      extraActions={
        <button type="button" className="button">
          Delete
        </button>
      }
    >
      <Field label="Asset name" hint="As you call it.">
        <TextInput value={name} onValueChange={setName} />
      </Field>
    </DialogShell>
  );
}

describe('DialogShell', () => {
  it('is named by its title and explanation, and focuses its first field', () => {
    render(<NameDialog />);
    const dialog = screen.getByRole('dialog', { name: 'Add asset' });
    expect(dialog.getAttribute('aria-describedby')).not.toBeNull();
    expect(screen.getByText('Anything with a value.').id).toBe(
      dialog.getAttribute('aria-describedby'),
    );
    const field = screen.getByLabelText('Asset name');
    expect(document.activeElement).toBe(field);
    expect(field.getAttribute('aria-describedby')).toBe(screen.getByText('As you call it.').id);
  });

  it('enables the primary button once valid, and Enter saves', async () => {
    const onSave = vi.fn();
    render(<NameDialog onSave={onSave} />);
    const user = userEvent.setup();
    const primary = screen.getByRole('button', { name: 'Add asset' });
    expect(primary).toHaveProperty('disabled', true);
    await user.keyboard('{Enter}');
    expect(onSave).not.toHaveBeenCalled();

    await user.keyboard('Home{Enter}');
    expect(primary).toHaveProperty('disabled', false);
    expect(onSave).toHaveBeenCalledWith('Home');
  });

  it('closes with Escape and Cancel', async () => {
    const onClose = vi.fn();
    render(<NameDialog onClose={onClose} />);
    const user = userEvent.setup();
    await user.keyboard('{Escape}');
    await user.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['Escape', '{Escape}'],
    ['Cancel', null],
  ] as const)('asks before %s throws typed input away', async (_how, keys) => {
    const onClose = vi.fn();
    render(<NameDialog onClose={onClose} />);
    const user = userEvent.setup();
    await user.keyboard('Home');
    const close = async () => {
      if (keys) await user.keyboard(keys);
      else await user.click(screen.getByRole('button', { name: 'Cancel' }));
    };
    await close();
    const question = await screen.findByRole('alertdialog', { name: 'Discard changes?' });
    // A stray Enter keeps the input.
    expect(document.activeElement).toBe(within(question).getByRole('button', { name: 'Cancel' }));
    await user.keyboard('{Enter}');
    await waitFor(() => {
      expect(screen.queryByRole('alertdialog')).toBeNull();
    });
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByLabelText('Asset name')).toHaveProperty('value', 'Home');

    await close();
    await user.click(await screen.findByRole('button', { name: 'Discard' }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('disables every button and stays open while a call runs', async () => {
    const onClose = vi.fn();
    render(<NameDialog busy onClose={onClose} />);
    const user = userEvent.setup();
    // A disabled fieldset disables everything inside it.
    for (const name of ['Cancel', 'Add asset', 'Delete']) {
      expect(screen.getByRole('button', { name }).matches(':disabled')).toBe(true);
    }
    await user.keyboard('{Escape}');
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole('dialog')).toBeTruthy();
  });
});

describe('ConfirmDialog', () => {
  it('asks with both buttons, and cannot be dismissed while the action runs', async () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    const { rerender } = render(
      <ConfirmDialog
        title="Delete transaction?"
        description="This will permanently remove the transaction. This cannot be undone."
        confirmLabel="Delete"
        destructive
        onConfirm={onConfirm}
        onCancel={onCancel}
      />,
    );
    const user = userEvent.setup();
    expect(screen.getByRole('alertdialog', { name: 'Delete transaction?' })).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Delete' }));
    expect(onConfirm).toHaveBeenCalledTimes(1);

    rerender(
      <ConfirmDialog
        title="Delete transaction?"
        description="This will permanently remove the transaction. This cannot be undone."
        confirmLabel="Delete"
        destructive
        busy
        onConfirm={onConfirm}
        onCancel={onCancel}
      />,
    );
    expect(screen.getByRole('button', { name: 'Delete' })).toHaveProperty('disabled', true);
    expect(screen.getByRole('button', { name: 'Cancel' })).toHaveProperty('disabled', true);
    await user.keyboard('{Escape}');
    expect(onCancel).not.toHaveBeenCalled();
  });
});

describe('focus around a dialog', () => {
  // A screen whose button opens a dialog from state, as every screen does.
  function Opener({ kind }: { kind: 'form' | 'confirm' }) {
    const [open, setOpen] = useState(false);
    const close = () => {
      setOpen(false);
    };
    return (
      <>
        <button
          type="button"
          onClick={() => {
            setOpen(true);
          }}
        >
          Open
        </button>
        {open &&
          (kind === 'form' ? (
            <NameDialog onClose={close} />
          ) : (
            <ConfirmDialog
              title="Delete transaction?"
              description="This cannot be undone."
              confirmLabel="Delete"
              destructive
              onConfirm={close}
              onCancel={close}
            />
          ))}
      </>
    );
  }

  it('starts a confirmation on Cancel and keeps Tab inside it', async () => {
    render(<Opener kind="confirm" />);
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'Open' }));
    const cancel = await screen.findByRole('button', { name: 'Cancel' });
    expect(document.activeElement).toBe(cancel);
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Delete' }));
    await user.tab();
    expect(document.activeElement).toBe(cancel);
  });

  it.each([
    ['form', 'Escape', '{Escape}'],
    ['confirm', 'Escape', '{Escape}'],
    ['confirm', 'Enter on Cancel', '{Enter}'],
  ] as const)(
    'gives the focus back to the opener after a %s dialog closes by %s',
    async (kind, _how, keys) => {
      render(<Opener kind={kind} />);
      const user = userEvent.setup();
      const opener = screen.getByRole('button', { name: 'Open' });
      await user.click(opener);
      await screen.findByRole(kind === 'form' ? 'dialog' : 'alertdialog');
      await user.keyboard(keys);
      await waitFor(() => {
        expect(screen.queryByRole(kind === 'form' ? 'dialog' : 'alertdialog')).toBeNull();
        expect(document.activeElement).toBe(opener);
      });
    },
  );
});
