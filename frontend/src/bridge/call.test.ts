// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { json, stubFetch } from '../test/fetchStub';
import { call } from './call';
import { initToken } from './token';

describe('call', () => {
  beforeEach(() => {
    sessionStorage.setItem('fernbook-token', 'tok123');
    initToken();
  });

  it('posts the positional arguments with the run token and unwraps the result', async () => {
    const requests = stubFetch(() => json({ ok: true, result: { id: 'ws_1' } }));

    await expect(call('Dashboard', 'View', 'ws_1', 2024, 3)).resolves.toEqual({ id: 'ws_1' });
    expect(requests).toEqual([
      {
        url: '/api/call/Dashboard/View',
        method: 'POST',
        headers: { Authorization: 'Bearer tok123', 'Content-Type': 'application/json' },
        body: ['ws_1', 2024, 3],
      },
    ]);
  });

  it('sends an empty array for no arguments and resolves null for no result', async () => {
    const requests = stubFetch(() => json({ ok: true, result: null }));
    await expect(call('App', 'RevealDb')).resolves.toBeNull();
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
    await expect(call('X', 'Y')).rejects.toThrow(new Error(message));
  });

  it('rejects with a readable message when the backend cannot be reached', async () => {
    stubFetch(() => Promise.reject(new TypeError('Failed to fetch')));
    await expect(call('App', 'Bootstrap')).rejects.toThrow(
      'Could not reach Fernbook. Please check that the app is still running.',
    );
  });
});
