// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { initToken } from '../bridge/token';
import { json, stubFetch } from '../test/fetchStub';
import { createShellStorage } from './storage';

describe('shell storage', () => {
  beforeEach(() => {
    sessionStorage.setItem('fernbook-token', 'tok');
    initToken();
  });

  it('reads the injected values, ignoring anything that is not text', () => {
    const storage = createShellStorage({ 'theme-dark': '1', broken: 5 });
    expect(storage.get('theme-dark')).toBe('1');
    expect(storage.get('broken')).toBeNull();
    expect(storage.get('missing')).toBeNull();
  });

  it('updates its copy at once and sends writes and removals to the backend', async () => {
    const requests = stubFetch(() => json({ ok: true, result: null }));
    const storage = createShellStorage(undefined);

    const write = storage.set('fernbook:report-filters', '{"v":1}');
    expect(storage.get('fernbook:report-filters')).toBe('{"v":1}');
    await write;
    await storage.set('fernbook:report-filters', null);

    expect(storage.get('fernbook:report-filters')).toBeNull();
    expect(
      requests.map(({ url, method, headers, body }) => ({
        url,
        method,
        auth: headers.Authorization,
        body,
      })),
    ).toEqual([
      {
        url: '/api/shell/storage',
        method: 'POST',
        auth: 'Bearer tok',
        body: { key: 'fernbook:report-filters', value: '{"v":1}' },
      },
      {
        url: '/api/shell/storage',
        method: 'POST',
        auth: 'Bearer tok',
        body: { key: 'fernbook:report-filters', value: null },
      },
    ]);
  });

  it('does not resend a value it already holds', async () => {
    const requests = stubFetch(() => new Response(null, { status: 204 }));
    const storage = createShellStorage({ 'theme-dark': '0' });
    await storage.set('theme-dark', '0');
    await storage.set('theme-dark', '1');
    expect(requests).toHaveLength(1);
  });

  it('rejects with the backend message when a write fails', async () => {
    stubFetch(() => json({ ok: false, error: 'disk full' }));
    await expect(createShellStorage({}).set('k', 'v')).rejects.toThrow('disk full');
  });
});
