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
  const list = vi.fn((path: string) =>
    Promise.resolve({ path: path === '' ? '/home/u' : path, parent: '/', entries: [] }),
  );
  const stored = new Map<string, string>();
  const storage = {
    get: (key: string) => stored.get(key) ?? null,
    set: (key: string, value: string | null) => {
      if (value === null) stored.delete(key);
      else stored.set(key, value);
      return Promise.resolve();
    },
  };
  render(<ShellDialogHost onEvent={onEvent} answer={answer} list={list} storage={storage} />, {
    wrapper: TooltipProvider,
  });
  const emit = (name: string, data: unknown) => {
    act(() => {
      source.emit(name, data);
    });
  };
  return { emit, answer, list, user: userEvent.setup() };
}

const dialog = (id: string, title: string, folder = '') => ({
  id,
  kind: 'choose_folder',
  title,
  filters: null,
  default_name: '',
  folder,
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

  it('opens a dialog where the last one of its kind was answered, unless told a folder', async () => {
    const { emit, answer, list, user } = setup();
    const choose = async () => {
      await waitFor(() => {
        expect(screen.getByRole('button', { name: 'Choose' })).toHaveProperty('disabled', false);
      });
      await user.click(screen.getByRole('button', { name: 'Choose' }));
    };
    emit('shell:dialog', dialog('d1', 'Choose a folder'));
    await screen.findByRole('dialog');
    const location = screen.getByLabelText<HTMLInputElement>('Folder');
    // The home folder's listing first, or it would land in the middle of the typing.
    await waitFor(() => {
      expect(location.value).toBe('/home/u');
    });
    await user.clear(location);
    await user.type(location, '/srv/books{Enter}');
    await waitFor(() => {
      expect(location.value).toBe('/srv/books');
    });
    await choose();
    expect(answer).toHaveBeenLastCalledWith('d1', '/srv/books');

    // Where the chosen folder is, so it is seen among its siblings.
    emit('shell:dialog', dialog('d2', 'Choose a folder'));
    await screen.findByRole('dialog');
    await waitFor(() => {
      expect(list).toHaveBeenLastCalledWith('/srv');
    });
    await user.keyboard('{Escape}');
    // Another dialog has its own; one about a file opens at that file's folder.
    emit('shell:dialog', dialog('d3', 'Something else'));
    await screen.findByRole('dialog');
    await waitFor(() => {
      expect(list).toHaveBeenLastCalledWith('');
    });
    await user.keyboard('{Escape}');
    emit('shell:dialog', dialog('d4', 'Choose a folder', '/data/fernbook'));
    await screen.findByRole('dialog');
    await waitFor(() => {
      expect(list).toHaveBeenLastCalledWith('/data/fernbook');
    });
  });

  it('closes a dialog the backend withdrew, without answering it', () => {
    const { emit, answer } = setup();
    emit('shell:dialog', dialog('d1', 'Choose data folder'));
    emit('shell:dialog-closed', { id: 'd1' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(answer).not.toHaveBeenCalled();
  });
});
