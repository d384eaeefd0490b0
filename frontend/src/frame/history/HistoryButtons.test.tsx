// @vitest-environment jsdom
import { QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { HistoryState } from '../../api/records';
import { initToken } from '../../bridge/token';
import { createQueryClient } from '../../query/queryClient';
import { json, stubFetch } from '../../test/fetchStub';
import { Toaster } from '../../toast/Toaster';
import { toastStore } from '../../toast/toastStore';
import { TooltipProvider } from '../../ui/Tooltip';
import { frameStore } from '../frameStore';
import { HistoryButtons } from './HistoryButtons';
import { useHistoryShortcuts } from './useHistoryShortcuts';

const COFFEE = 'Add transaction \u201cCoffee\u201d';

/** A backend with one step, moved between the lists by History.Undo and History.Redo. */
function historyBackend(options: { undoFails?: string } = {}) {
  let state: HistoryState = { undo_label: COFFEE, redo_label: null };
  const calls: string[] = [];
  stubFetch((request) => {
    const name = request.url.replace('/api/call/', '').replace('/', '.');
    calls.push(name);
    if (name === 'History.Undo' && options.undoFails) {
      state = { undo_label: null, redo_label: null };
      return json({ ok: false, error: options.undoFails, kind: 'public' });
    }
    if (name === 'History.Undo') {
      state = { undo_label: null, redo_label: COFFEE };
      return json({ ok: true, result: COFFEE });
    }
    if (name === 'History.Redo') {
      state = { undo_label: COFFEE, redo_label: null };
      return json({ ok: true, result: COFFEE });
    }
    return json({ ok: true, result: state });
  });
  return calls;
}

/** The header's button once it names `text` ("Undo: …", "Nothing to redo"). */
async function historyButton(which: 'undo' | 'redo', text: string): Promise<HTMLElement> {
  const button = await screen.findByTestId(`${which}-button`);
  expect(button.getAttribute('aria-label')).toBe(which === 'undo' ? 'Undo' : 'Redo');
  await waitFor(() => {
    expect(button.getAttribute('aria-description')).toBe(text);
  });
  return button;
}

function Page() {
  useHistoryShortcuts();
  return (
    <>
      <label>
        Description <input />
      </label>
      <HistoryButtons />
      <Toaster />
    </>
  );
}

function renderPage() {
  render(
    <QueryClientProvider client={createQueryClient()}>
      <TooltipProvider>
        <Page />
      </TooltipProvider>
    </QueryClientProvider>,
  );
}

describe('the undo history in the header', () => {
  beforeEach(() => {
    initToken();
    frameStore.closeModal();
  });
  afterEach(() => {
    act(() => {
      toastStore.clear();
    });
  });

  it('names the step on its button, undoes it, and redoes it from the toast', async () => {
    const calls = historyBackend();
    renderPage();
    const user = userEvent.setup();
    await user.click(await historyButton('undo', `Undo: ${COFFEE}`));
    expect((await screen.findByTestId('toast')).textContent).toContain(`Undone: ${COFFEE}`);
    await historyButton('redo', `Redo: ${COFFEE}`);
    expect((await historyButton('undo', 'Nothing to undo')).getAttribute('aria-disabled')).toBe(
      'true',
    );
    await user.click(within(screen.getByTestId('toast')).getByRole('button', { name: 'Redo' }));
    await waitFor(() => {
      expect(screen.getByTestId('toast').textContent).toContain(`Redone: ${COFFEE}`);
    });
    expect(calls.filter((name) => !name.endsWith('State'))).toEqual([
      'History.Undo',
      'History.Redo',
    ]);
  });

  it('answers Control-Z and Control-Y outside text fields only, and not over a dialog', async () => {
    const calls = historyBackend();
    renderPage();
    const user = userEvent.setup();
    await historyButton('undo', `Undo: ${COFFEE}`);
    await user.click(screen.getByRole('textbox', { name: 'Description' }));
    await user.keyboard('{Control>}z{/Control}');
    frameStore.openModal({ kind: 'shortcuts' });
    await user.click(document.body);
    await user.keyboard('{Control>}z{/Control}');
    expect(calls).not.toContain('History.Undo');
    frameStore.closeModal();
    await user.keyboard('{Control>}z{/Control}');
    await historyButton('redo', `Redo: ${COFFEE}`);
    await user.keyboard('{Control>}y{/Control}');
    await historyButton('undo', `Undo: ${COFFEE}`);
    expect(calls.filter((name) => !name.endsWith('State'))).toEqual([
      'History.Undo',
      'History.Redo',
    ]);
  });

  it('shows why a step can no longer be undone, and that it is gone', async () => {
    historyBackend({ undoFails: 'This can no longer be undone' });
    renderPage();
    const user = userEvent.setup();
    await user.click(await historyButton('undo', `Undo: ${COFFEE}`));
    expect((await screen.findByRole('alert')).textContent).toBe('This can no longer be undone');
    await historyButton('undo', 'Nothing to undo');
  });
});
