import { beforeEach, describe, expect, it, vi } from 'vitest';
import { toastStore } from '../toast/toastStore';
import { createFrameStore } from './frameStore';

describe('frame store', () => {
  beforeEach(() => {
    toastStore.clear();
  });

  it.each([
    ['ws_b', ['ws_b']],
    ['all', []],
  ])('switching to %s lands on its dashboard and remembers %j', (id, remembered) => {
    const remember = vi.fn(() => Promise.resolve());
    const store = createFrameStore(remember);
    store.setView({ kind: 'account', id: 'a_1' });

    store.switchProfile(id);

    expect(store.get()).toMatchObject({ activeProfileId: id, view: { kind: 'dashboard' } });
    expect(remember.mock.calls.map(([arg]: unknown[]) => arg)).toEqual(remembered);
  });

  it('shows a failure to remember the profile, and still switches', async () => {
    const store = createFrameStore(() =>
      Promise.reject(new Error('Something went wrong. Please try again.')),
    );
    store.switchProfile('ws_b');
    await Promise.resolve();
    await Promise.resolve();
    expect(store.get().activeProfileId).toBe('ws_b');
    expect(toastStore.get()).toMatchObject({
      kind: 'error',
      msg: 'Something went wrong. Please try again.',
    });
  });
});
