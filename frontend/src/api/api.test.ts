// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { json, stubFetch } from '../test/fetchStub';
import { changeFeed } from '../bridge/changeFeed';
import { errorKind } from '../bridge/http';
import { initToken } from '../bridge/token';
import { api } from './api';

describe('api', () => {
  beforeEach(() => {
    sessionStorage.setItem('fernbook-token', 'tok123');
    initToken();
  });

  it('posts the positional arguments in order with the run token and unwraps the result', async () => {
    const requests = stubFetch(() => json({ ok: true, result: 'c_food' }));

    await expect(
      api.Transactions.SuggestTransferCategory('ws_1', 'a_from', 'a_to', 'rent'),
    ).resolves.toBe('c_food');
    expect(requests).toEqual([
      {
        url: '/api/call/Transactions/SuggestTransferCategory',
        method: 'POST',
        headers: { Authorization: 'Bearer tok123', 'Content-Type': 'application/json' },
        body: ['ws_1', 'a_from', 'a_to', 'rent'],
      },
    ]);
  });

  it('sends an empty array for no arguments and resolves null for no result', async () => {
    const requests = stubFetch(() => json({ ok: true, result: null }));
    await expect(api.App.RevealDb()).resolves.toBeNull();
    expect(requests[0]?.body).toEqual([]);
  });

  it.each([
    [
      'an operation failure',
      json({ ok: false, error: 'Split parts must add up.' }),
      'Split parts must add up.',
    ],
    [
      'a protocol error',
      json({ ok: false, error: 'unknown method Foo.Bar' }, 400),
      'unknown method Foo.Bar',
    ],
    ['a rejected token', json({ ok: false, error: 'unauthorized' }, 401), 'unauthorized'],
    [
      'a body that is not JSON',
      new Response('<html>oops</html>', { status: 500 }),
      'Unexpected reply from Fernbook (HTTP 500).',
    ],
    ['JSON without the envelope', json([1, 2]), 'Unexpected reply from Fernbook (HTTP 200).'],
    ['a failure without a message', json({ ok: false }, 403), 'Request failed (HTTP 403).'],
  ])('rejects %s with the right message', async (_what, response, message) => {
    stubFetch(() => response);
    await expect(api.Profiles.Delete('ws_1')).rejects.toThrow(new Error(message));
  });

  it('rejects with a readable message when the backend cannot be reached', async () => {
    stubFetch(() => Promise.reject(new TypeError('Failed to fetch')));
    await expect(api.App.Bootstrap()).rejects.toThrow(
      'Could not reach Fernbook. Please check that the app is still running.',
    );
  });

  it.each([
    [
      'an operation failure',
      json({ ok: false, error: 'Split parts must add up.', kind: 'public' }),
    ],
    [
      'a protocol error',
      json({ ok: false, error: 'unknown method Foo.Bar', kind: 'validation' }, 400),
    ],
    [
      'the generic sentence',
      json({ ok: false, error: 'Something went wrong. Please try again.', kind: 'internal' }),
    ],
    ['a failure without a kind', json({ ok: false, error: 'unauthorized' }, 401)],
    ['a body that is not JSON', new Response('<html>oops</html>', { status: 500 })],
  ])('keeps the kind of %s on the rejection', async (_what, response) => {
    stubFetch(() => response);
    const sent = (await response
      .clone()
      .json()
      .catch(() => ({}))) as { kind?: string };
    const rejection: unknown = await api.Profiles.Delete('ws_1').catch((e: unknown) => e);
    expect(errorKind(rejection)).toBe(sent.kind ?? 'internal');
  });

  it('hands on lists the backend sent as null for empty ones as empty lists', async () => {
    stubFetch(() => json({ ok: true, result: null }));
    await expect(api.Profiles.List()).resolves.toEqual([]);
  });

  it('resolves a write once its change is applied, and applies it once', async () => {
    const change = { id: 'chg_9', families: ['accounts'], profile: 'ws_1' };
    stubFetch(() => json({ ok: true, result: null, changed: change }));
    let finish: () => void = () => undefined;
    const apply = vi.fn(
      () =>
        new Promise<void>((resolve) => {
          finish = resolve;
        }),
    );
    const stop = changeFeed.applyWith(apply);
    let resolved = false;
    const write = api.Accounts.Delete('a_1').then(() => {
      resolved = true;
    });
    await vi.waitFor(() => {
      expect(apply).toHaveBeenCalledWith(change);
    });
    expect(resolved).toBe(false);
    finish();
    await write;
    // The same change arriving on the event stream afterwards is not applied again.
    await changeFeed.receive(change);
    expect(apply).toHaveBeenCalledTimes(1);
    stop();
  });
});
