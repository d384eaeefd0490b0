// @vitest-environment jsdom
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { FileDialog } from './FileDialog';
import type { DialogRequest, FolderListing } from './types';
import { TooltipProvider } from '../../ui/Tooltip';

const TREE: Record<string, FolderListing> = {
  '/home/u': {
    path: '/home/u',
    parent: '/home',
    entries: [
      { name: 'statement.CSV', dir: false },
      { name: 'Documents', dir: true },
      { name: '.cache', dir: true },
      { name: 'photo.jpg', dir: false },
      { name: 'Archive', dir: true },
    ],
  },
  '/home/u/Documents': {
    path: '/home/u/Documents',
    parent: '/home/u',
    entries: [{ name: 'may.csv', dir: false }],
  },
  '/home': { path: '/home', parent: '/', entries: [{ name: 'u', dir: true }] },
};

function fakeList() {
  return vi.fn((path: string) => {
    const listing = TREE[path === '' ? '/home/u' : path];
    return listing ? Promise.resolve(listing) : Promise.reject(new Error(`cannot open ${path}`));
  });
}

function request(overrides: Partial<DialogRequest>): DialogRequest {
  return {
    id: 'd1',
    kind: 'open_file',
    title: 'Import statement',
    filters: [
      { name: 'CSV / text files', pattern: '*.csv;*.txt' },
      { name: 'All files', pattern: '*.*' },
    ],
    default_name: '',
    folder: '',
    ...overrides,
  };
}

function open(overrides: Partial<DialogRequest> = {}) {
  const onDone = vi.fn();
  const list = fakeList();
  render(<FileDialog request={request(overrides)} onDone={onDone} list={list} />, {
    wrapper: TooltipProvider,
  });
  return { onDone, list, user: userEvent.setup() };
}

const names = () =>
  within(screen.getByRole('listbox'))
    .queryAllByRole('option')
    .map((o) => o.textContent);

describe('FileDialog', () => {
  it('opens in the folder it is told, else the remembered one, and at home when it is gone', async () => {
    const cases = [
      { folder: '/home/u/Documents', remembered: '/home', listed: ['may.csv'] },
      { folder: '', remembered: '/home', listed: ['u'] },
      { folder: '', remembered: '/gone', listed: ['Archive', 'Documents', 'statement.CSV'] },
    ];
    for (const { folder, remembered, listed } of cases) {
      const storage = {
        get: () => JSON.stringify({ 'open_file:Import statement': remembered }),
        set: () => Promise.resolve(),
      };
      const list = fakeList();
      const { unmount } = render(
        <FileDialog request={request({ folder })} onDone={vi.fn()} list={list} storage={storage} />,
        { wrapper: TooltipProvider },
      );
      await waitFor(() => {
        expect(names()).toEqual(listed);
      });
      expect(screen.queryByRole('alert')).toBeNull();
      unmount();
    }
  });

  it('opens in the home folder listing folders, then files that pass the filter', async () => {
    const { list, user } = open();
    await waitFor(() => {
      expect(names()).toEqual(['Archive', 'Documents', 'statement.CSV']);
    });
    expect(list).toHaveBeenCalledWith('');
    expect(screen.getByRole('dialog', { name: 'Import statement' })).toBeTruthy();
    expect(screen.getByLabelText<HTMLInputElement>('Folder').value).toBe('/home/u');

    await user.selectOptions(screen.getByRole('combobox'), 'All files');
    expect(names()).toEqual(['Archive', 'Documents', 'photo.jpg', 'statement.CSV']);
  });

  it('is driven by the keyboard: arrows select, Enter opens folders and chooses files', async () => {
    const { onDone, list, user } = open();
    await waitFor(() => {
      expect(names()).toHaveLength(3);
    });
    expect(screen.getByRole('listbox')).toBe(document.activeElement);

    await user.keyboard('{ArrowDown}{ArrowDown}{Enter}');
    expect(list).toHaveBeenLastCalledWith('/home/u/Documents');
    await waitFor(() => {
      expect(names()).toEqual(['may.csv']);
    });
    await user.keyboard('{ArrowDown}{Enter}');
    expect(onDone).toHaveBeenCalledWith('/home/u/Documents/may.csv');
  });

  it('cancels with Escape', async () => {
    const { onDone, user } = open();
    await user.keyboard('{Escape}');
    expect(onDone).toHaveBeenCalledWith('');
  });

  it('goes to the parent folder by button and by Backspace', async () => {
    const { list, user } = open();
    await waitFor(() => {
      expect(names()).toHaveLength(3);
    });
    await user.click(screen.getByRole('button', { name: 'Parent folder' }));
    expect(list).toHaveBeenLastCalledWith('/home');
    await waitFor(() => {
      expect(names()).toEqual(['u']);
    });
    screen.getByRole('listbox').focus();
    await user.keyboard('{Backspace}');
    expect(list).toHaveBeenLastCalledWith('/');
  });

  it('shows a folder that cannot be listed as an error and stays where it was', async () => {
    const { user } = open();
    await waitFor(() => {
      expect(names()).toHaveLength(3);
    });
    const field = screen.getByLabelText('Folder');
    await user.clear(field);
    await user.type(field, '/nowhere{Enter}');
    expect((await screen.findByRole('alert')).textContent).toBe('cannot open /nowhere');
    expect(names()).toEqual(['Archive', 'Documents', 'statement.CSV']);
  });

  it('saves under the typed name in the current folder', async () => {
    const { onDone, user } = open({ kind: 'save_file', default_name: 'report.csv' });
    await waitFor(() => {
      expect(names()).toHaveLength(3);
    });
    const name = screen.getByLabelText<HTMLInputElement>('File name');
    expect(name).toBe(document.activeElement);
    expect(name.value).toBe('report.csv');
    await user.keyboard('{Enter}');
    expect(onDone).toHaveBeenCalledWith('/home/u/report.csv');
  });

  it('asks before replacing an existing file', async () => {
    const { onDone, user } = open({ kind: 'save_file', default_name: 'statement.CSV' });
    await waitFor(() => {
      expect(names()).toHaveLength(3);
    });
    await user.click(screen.getByRole('button', { name: 'Save' }));
    expect(onDone).not.toHaveBeenCalled();
    expect(screen.getByRole('alert').textContent).toContain('already exists');
    await user.click(screen.getByRole('button', { name: 'Replace' }));
    expect(onDone).toHaveBeenCalledWith('/home/u/statement.CSV');
  });

  it('chooses the shown folder, or the selected one', async () => {
    const { onDone, user } = open({ kind: 'choose_folder', filters: null });
    await waitFor(() => {
      expect(names()).toEqual(['Archive', 'Documents']);
    });
    await user.click(screen.getByRole('button', { name: 'Choose' }));
    expect(onDone).toHaveBeenLastCalledWith('/home/u');

    await user.click(screen.getByRole('option', { name: /Documents/ }));
    await user.click(screen.getByRole('button', { name: 'Choose' }));
    expect(onDone).toHaveBeenLastCalledWith('/home/u/Documents');
  });

  it('chooses a typed folder, listed or not yet, and not one that cannot be listed', async () => {
    const { onDone, list, user } = open({ kind: 'choose_folder', filters: null });
    await waitFor(() => {
      expect(names()).toEqual(['Archive', 'Documents']);
    });
    const field = screen.getByLabelText('Folder');
    await user.clear(field);
    await user.type(field, '/home/u/Documents');
    await user.click(screen.getByRole('button', { name: 'Choose' }));
    await waitFor(() => {
      expect(onDone).toHaveBeenLastCalledWith('/home/u/Documents');
    });
    expect(list).toHaveBeenLastCalledWith('/home/u/Documents');

    onDone.mockClear();
    await user.clear(field);
    await user.type(field, '/nowhere');
    await user.click(screen.getByRole('button', { name: 'Choose' }));
    expect((await screen.findByRole('alert')).textContent).toBe('cannot open /nowhere');
    expect(onDone).not.toHaveBeenCalled();
  });

  it('ignores a listing that arrives after a newer one', async () => {
    let releaseSlow: (listing: FolderListing) => void = () => undefined;
    const list = vi.fn((path: string) =>
      path === ''
        ? new Promise<FolderListing>((resolve) => {
            releaseSlow = resolve;
          })
        : Promise.resolve(TREE['/home'] as FolderListing),
    );
    render(<FileDialog request={request({})} onDone={vi.fn()} list={list} />, {
      wrapper: TooltipProvider,
    });
    const user = userEvent.setup();
    const field = screen.getByLabelText('Folder');
    await user.type(field, '/home{Enter}');
    await waitFor(() => {
      expect(names()).toEqual(['u']);
    });
    releaseSlow(TREE['/home/u'] as FolderListing);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(names()).toEqual(['u']);
  });
});
