// @vitest-environment jsdom
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { createEventHub } from '../../bridge/events';
import { FakeEventSource } from '../../test/fakeEventSource';
import { ShellDialogHost } from './ShellDialogHost';
import { TooltipProvider } from '../../ui/Tooltip';

function setup() {
  const source = new FakeEventSource('/api/events');
  const onEvent = createEventHub(() => source);
  const answer = vi.fn(() => Promise.resolve());
  const list = vi.fn(() => Promise.resolve({ path: '/home/u', parent: '/home', entries: [] }));
  render(<ShellDialogHost onEvent={onEvent} answer={answer} list={list} />, {
    wrapper: TooltipProvider,
  });
  const emit = (name: string, data: unknown) => {
    act(() => {
      source.emit(name, data);
    });
  };
  return { emit, answer, user: userEvent.setup() };
}

const dialog = (id: string, title: string) => ({
  id,
  kind: 'choose_folder',
  title,
  filters: null,
  default_name: '',
});

describe('ShellDialogHost', () => {
  // The host loads the dialog's code on first use; loading it here first keeps that load, slow
  // on a busy machine, out of the waits below.
  beforeAll(async () => {
    await import('./FileDialog');
  });

  it('shows requested dialogs one after another and answers each', async () => {
    const { emit, answer, user } = setup();
    emit('shell:dialog', dialog('d1', 'Choose data folder'));
    emit('shell:dialog', dialog('d2', 'Second'));
    emit('shell:dialog', { id: 'bad', kind: 'print' });

    expect((await screen.findByRole('dialog')).textContent).toContain('Choose data folder');
    await waitFor(() => {
      expect(screen.getByRole('button', { name: 'Choose' })).toHaveProperty('disabled', false);
    });
    await user.click(screen.getByRole('button', { name: 'Choose' }));
    expect(answer).toHaveBeenCalledWith('d1', '/home/u');

    expect((await screen.findByRole('dialog')).textContent).toContain('Second');
    await user.keyboard('{Escape}');
    expect(answer).toHaveBeenLastCalledWith('d2', '');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('closes a dialog the backend withdrew, without answering it', () => {
    const { emit, answer } = setup();
    emit('shell:dialog', dialog('d1', 'Choose data folder'));
    emit('shell:dialog-closed', { id: 'd1' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(answer).not.toHaveBeenCalled();
  });
});
