// @vitest-environment jsdom
import { QueryClientProvider, type QueryClient } from '@tanstack/react-query';
import { act, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Account, BootstrapDto, Profile } from '../api/records';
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

const PROFILES: Profile[] = [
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
];

const RECORD: BootstrapDto = {
  onboarded: true,
  settings: {},
  profiles: PROFILES,
  active_profile_id: 'ws_b',
  data_dir_warning: '',
};

function account(patch: Partial<Account>): Account {
  return {
    id: 'a_1',
    profile_id: 'ws_b',
    name: 'Checking',
    type: 'checking',
    currency: 'eur',
    starting_balance: 0,
    balance: 0,
    sort_order: 0,
    archived: false,
    ...patch,
  };
}

type Answer = Response | Promise<Response>;

/** A backend answering each operation ("Service.Method") with its result; null otherwise. */
function backend(answers: Record<string, (request: Recorded) => Answer>) {
  return stubFetch((request: Recorded) => {
    const name = request.url.replace('/api/call/', '').replace('/', '.');
    const answer = answers[name];
    return answer ? answer(request) : json({ ok: true, result: null });
  });
}

const ok = (result: unknown) => () => json({ ok: true, result });

function renderRoot(client: QueryClient = createQueryClient()) {
  render(
    <QueryClientProvider client={client}>
      <Root />
    </QueryClientProvider>,
  );
  return client;
}

describe('Root', () => {
  // Root loads onboarding's code on first use; loading it here first keeps that load, slow on a
  // busy machine, out of the waits below.
  beforeAll(async () => {
    await import('../screens/onboarding/Onboarding');
  });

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
    expect(screen.getByRole('status').textContent).toBe('Loading…');
    expect(screen.queryByRole('navigation', { name: 'Profiles' })).toBeNull();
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

  it('opens the frame on the remembered profile, with the warning and the stored theme', async () => {
    const requests = backend({
      'App.Bootstrap': ok({ ...RECORD, data_dir_warning: 'Data folder missing; using default.' }),
      'AppSettings.GetAll': ok({ theme: 'dark' }),
      'Profiles.List': ok(PROFILES),
      'Accounts.ListByProfile': ok([
        account({ id: 'a_1', name: 'Savings', balance: 100 }),
        account({ id: 'a_2', name: 'card', type: 'credit_card', balance: -40 }),
      ]),
    });
    renderRoot();

    const rail = await screen.findByRole('navigation', { name: 'Profiles' });
    const active = await within(rail).findByRole('button', { name: 'Home Office' });
    expect(active.getAttribute('aria-current')).toBe('true');
    expect(
      within(rail).getByRole('button', { name: 'Anna' }).getAttribute('aria-current'),
    ).toBeNull();
    expect(frameStore.get().activeProfileId).toBe('ws_b');
    expect(await screen.findByRole('heading', { name: /, Home$/ })).toBeTruthy();

    const accounts = await screen.findByRole('region', { name: 'Accounts' });
    await within(accounts).findByText('Savings');
    expect(
      within(accounts)
        .getAllByRole('button', { name: /€/ })
        .map((b) => b.textContent),
    ).toEqual(['card-€40.00', 'Savings€100.00']);
    expect(within(accounts).getByText('= €60.00')).toBeTruthy();

    expect(screen.getByTestId('toast').textContent).toBe('Data folder missing; using default.');
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(requests.find((r) => r.url === '/api/call/Updates/GetUpdateStatus')?.body).toEqual([
      false,
    ]);
  });

  it('falls back to the first profile when the remembered one is gone', async () => {
    backend({
      'App.Bootstrap': ok({ ...RECORD, active_profile_id: 'ws_deleted' }),
      'Profiles.List': ok(PROFILES),
    });
    renderRoot();
    expect(await screen.findByRole('heading', { name: /, Anna$/ })).toBeTruthy();
    expect(frameStore.get().activeProfileId).toBe('ws_a');
  });

  it('marks the settings button when an update is available', async () => {
    backend({
      'App.Bootstrap': ok(RECORD),
      'Profiles.List': ok(PROFILES),
      'Updates.GetUpdateStatus': ok({ state: 'available', available: true }),
    });
    renderRoot();
    expect(
      await screen.findByRole('button', { name: 'App settings · Update available' }),
    ).toBeTruthy();
  });

  it('onboards a first start and sends everything in one call', async () => {
    let onboarded = false;
    const requests = backend({
      'App.Bootstrap': () =>
        json({
          ok: true,
          result: onboarded
            ? { ...RECORD, profiles: [PROFILES[0]], active_profile_id: 'ws_a' }
            : { ...RECORD, onboarded: false, profiles: null, active_profile_id: '' },
        }),
      'Onboarding.Complete': () => {
        onboarded = true;
        // As the backend answers a write: with the change it made.
        return json({
          ok: true,
          result: {},
          changed: { id: 'chg_1', families: ['profiles', 'categories', 'accounts', 'settings'] },
        });
      },
      'Profiles.List': ok([PROFILES[0]]),
    });
    renderRoot();
    const user = userEvent.setup();

    await user.click(await screen.findByRole('button', { name: 'Get started' }));
    const next = screen.getByRole('button', { name: 'Continue' });
    expect(next).toHaveProperty('disabled', true);
    await user.type(screen.getByLabelText('Display name'), '  Anna Lee ');
    await user.click(next);
    await user.type(screen.getByLabelText('Account name'), 'Wallet ');
    const create = screen.getByRole('button', { name: 'Create profile' });
    expect(create).toHaveProperty('disabled', true);
    await user.type(screen.getByLabelText('Starting balance'), '-12,5');
    await user.click(create);

    expect(await screen.findByRole('heading', { name: /, Anna$/ })).toBeTruthy();
    expect(requests.find((r) => r.url === '/api/call/Onboarding/Complete')?.body).toEqual([
      {
        profile: { name: 'Anna Lee', color: '#7a8aa8', base_currency: 'usd' },
        account: { name: 'Wallet', type: 'checking', currency: 'usd', starting_balance: -12.5 },
      },
    ]);
  });

  it('keeps the onboarding form filled when creating fails', async () => {
    backend({
      'App.Bootstrap': ok({ ...RECORD, onboarded: false, profiles: null, active_profile_id: '' }),
      'Onboarding.Complete': () =>
        json({ ok: false, error: 'Something went wrong. Please try again.' }),
    });
    renderRoot();
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: 'Get started' }));
    await user.type(screen.getByLabelText('Display name'), 'Anna');
    await user.click(screen.getByRole('button', { name: 'Continue' }));
    await user.type(screen.getByLabelText('Account name'), 'Wallet');
    await user.type(screen.getByLabelText('Starting balance'), '0');
    await user.click(screen.getByRole('button', { name: 'Create profile' }));

    expect((await screen.findByTestId('toast')).textContent).toBe(
      'Something went wrong. Please try again.',
    );
    expect(screen.getByLabelText<HTMLInputElement>('Account name').value).toBe('Wallet');
    expect(screen.getByRole('button', { name: 'Create profile' })).toHaveProperty(
      'disabled',
      false,
    );
  });

  it('re-reads the rates and the views when the backend announces new rates', async () => {
    backend({ 'App.Bootstrap': ok(RECORD), 'Profiles.List': ok(PROFILES) });
    const client = createQueryClient();
    client.setQueryData(queryKeys.dashboard('ws_b', 2024, 3), {});
    renderRoot(client);
    await screen.findByRole('navigation', { name: 'Profiles' });
    await screen.findByRole('heading', { name: /, Home$/ });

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
