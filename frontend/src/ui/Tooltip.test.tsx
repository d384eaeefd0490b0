// @vitest-environment jsdom
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { DialogShell } from './dialog/DialogShell';
import { IconButton } from './IconButton';
import { TooltipProvider } from './Tooltip';

// The sidebar's "Add account" button beside its total, opening a dialog from state.
function AddAccount() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <IconButton
        label="Add account"
        onClick={() => {
          setOpen(true);
        }}
      >
        +
      </IconButton>
      <button type="button">Next</button>
      {open && (
        <DialogShell
          title="Add account"
          onClose={() => {
            setOpen(false);
          }}
        />
      )}
    </>
  );
}

describe('Tooltip', () => {
  it('stays closed on the button that gets the focus back from a dialog, not after', async () => {
    render(<AddAccount />, { wrapper: TooltipProvider });
    const user = userEvent.setup();
    await user.tab();
    expect(await screen.findByRole('tooltip')).toBeTruthy();
    await user.keyboard('{Enter}');
    await screen.findByRole('dialog');
    await user.keyboard('{Escape}');
    const opener = screen.getByRole('button', { name: 'Add account' });
    await waitFor(() => {
      expect(document.activeElement).toBe(opener);
    });
    expect(screen.queryByRole('tooltip')).toBeNull();

    // Gone to again, it shows.
    await user.tab();
    await user.tab({ shift: true });
    expect(await screen.findByRole('tooltip')).toBeTruthy();
  });
});
