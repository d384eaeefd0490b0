// @vitest-environment jsdom
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { act, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { BootstrapDto } from '../api/records';
import { initToken } from '../bridge/token';
import { createQueryClient } from '../query/queryClient';
import { queryKeys } from '../query/keys';
import { shellStorage } from '../shell/storage';
import { FakeEventSource } from '../test/fakeEventSource';
import { json, stubFetch, type Recorded } from '../test/fetchStub';
import { stubSystemDark } from '../test/fakeMatchMedia';
import { toastStore } from '../toast/toastStore';
import { frameStore } from './frameStore';
import { Root } from './Root';

const record: BootstrapDto = {
  onboarded: true,
  settings: {},
  profiles: [
    {
      id: 'ws_a',
      name: 'Anna',
      initials: 'A',
      color: '#7a8aa8',
      base_currency: 'usd',
      sort_order: 0,
    },
    {
      id: 'ws_b',
      name: 'Home Office',
      initials: 'HO',
      color: '#8b7aa8',
      base_currency: 'eur',
      sort_order: 0,
    },
  ],
  active_profile_id: 'ws_b',
  data_dir_warning: '',
};

type Answer = Response | Promise<Response>;

function backend(answers: Record<string, () => Answer>) {
  return stubFetch((request: Recorded) => {
    const name = request.url.replace('/api/call/', '').replace('/', '.');
    const answer = answers[name];
    return answer ? answer() : json({ ok: true, result: null });
  });
}

function renderRoot(client: QueryClient = createQueryClient()) {
  render(
    <QueryClientProvider client={client}>
      <Root />
    </QueryClientProvider>,
  );
  return client;
}

describe('Root', () => {
  beforeEach(() => {
    sessionStorage.setItem('fernbook-token', 'tok');
    initToken();
    vi.stubGlobal('EventSource', FakeEventSource);
    stubSystemDark(false);
    vi.spyOn(shellStorage, 'set').mockResolvedValue();
    toastStore.clear();
    frameStore.reset();
    document.documentElement.className = '';
  });

  it('shows only "Loading…" while the bootstrap read is pending', () => {
    backend({ 'App.Bootstrap': () => new Promise<Response>(() => undefined) });
    renderRoot();
    expect(screen.getByTestId('loading').textContent).toBe('Loading…');
    expect(screen.queryByTestId('frame-placeholder')).toBeNull();
  });

  it('shows a failed bootstrap as an error toast after one retry', async () => {
    const requests = backend({
      'App.Bootstrap': () => json({ ok: false, error: 'Something went wrong. Please try again.' }),
    });
    renderRoot();
    const toast = await screen.findByTestId('toast', {}, { timeout: 3000 });
    expect(toast.textContent).toBe('Bootstrap failed: Something went wrong. Please try again.');
    expect(toast.dataset.kind).toBe('error');
    expect(requests.filter((r) => r.url === '/api/call/App/Bootstrap')).toHaveLength(2);
  });

  it('lists the profiles with the remembered one active, and shows the data-folder warning', async () => {
    const requests = backend({
      'App.Bootstrap': () =>
        json({
          ok: true,
          result: { ...record, data_dir_warning: 'Data folder missing; using default.' },
        }),
      'AppSettings.GetAll': () => json({ ok: true, result: { theme: 'dark' } }),
    });
    renderRoot();

    const frame = await screen.findByTestId('frame-placeholder');
    const names = within(frame).getAllByTestId('profile-name');
    expect(names.map((n) => n.textContent)).toEqual(['AAnna', 'HOHome Office']);
    expect(names[1]?.getAttribute('aria-current')).toBe('true');
    expect(frameStore.get().activeProfileId).toBe('ws_b');
    expect(screen.getByTestId('toast').textContent).toBe('Data folder missing; using default.');
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(requests.find((r) => r.url === '/api/call/Updates/GetUpdateStatus')?.body).toEqual([
      false,
    ]);
  });

  it('says there are no profiles before onboarding', async () => {
    backend({
      'App.Bootstrap': () =>
        json({
          ok: true,
          result: { ...record, onboarded: false, profiles: null, active_profile_id: '' },
        }),
    });
    renderRoot();
    expect((await screen.findByTestId('frame-placeholder')).textContent).toContain(
      'No profiles yet',
    );
  });

  it('re-reads the rates and the views when the backend announces new rates', async () => {
    backend({ 'App.Bootstrap': () => json({ ok: true, result: record }) });
    const client = createQueryClient();
    client.setQueryData(queryKeys.fxRates(), { usd: 1 });
    client.setQueryData(queryKeys.dashboard('ws_b', 2024, 3), {});
    client.setQueryData(queryKeys.profiles(), []);
    renderRoot(client);
    await screen.findByTestId('frame-placeholder');

    const source = FakeEventSource.instances.at(-1);
    expect(source?.url).toBe('/api/events?token=tok');
    act(() => {
      source?.emit('fx:updated', null);
    });

    expect(client.getQueryState(queryKeys.fxRates())?.isInvalidated).toBe(true);
    expect(client.getQueryState(queryKeys.dashboard('ws_b', 2024, 3))?.isInvalidated).toBe(true);
    expect(client.getQueryState(queryKeys.profiles())?.isInvalidated).toBe(false);
  });
});
