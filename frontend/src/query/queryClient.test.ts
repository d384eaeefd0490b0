// @vitest-environment jsdom
// Outside a DOM the query library runs in its server mode, without garbage-collection timers.
import { focusManager, onlineManager, QueryObserver } from '@tanstack/react-query';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createQueryClient } from './queryClient';

describe('query client', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('keeps reads fresh for 30 s and drops them 5 min after their last user left', async () => {
    const client = createQueryClient(() => undefined);
    const observer = new QueryObserver(client, { queryKey: ['settings'], queryFn: () => 1 });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(0);
    const query = client.getQueryCache().find({ queryKey: ['settings'] });

    await vi.advanceTimersByTimeAsync(29_000);
    expect(query?.isStale()).toBe(false);
    await vi.advanceTimersByTimeAsync(2_000);
    expect(query?.isStale()).toBe(true);

    unsubscribe();
    await vi.advanceTimersByTimeAsync(5 * 60_000 - 1_000);
    expect(client.getQueryCache().find({ queryKey: ['settings'] })).toBeDefined();
    await vi.advanceTimersByTimeAsync(2_000);
    expect(client.getQueryCache().find({ queryKey: ['settings'] })).toBeUndefined();
  });

  it('does not re-read stale data when the window regains focus or the network returns', async () => {
    const client = createQueryClient(() => undefined);
    client.mount();
    const queryFn = vi.fn(() => 1);
    const observer = new QueryObserver(client, { queryKey: ['profiles'], queryFn });
    const unsubscribe = observer.subscribe(() => undefined);
    await vi.advanceTimersByTimeAsync(60_000);

    focusManager.setFocused(false);
    focusManager.setFocused(true);
    onlineManager.setOnline(false);
    onlineManager.setOnline(true);
    await vi.advanceTimersByTimeAsync(0);

    expect(queryFn).toHaveBeenCalledTimes(1);
    unsubscribe();
    client.unmount();
    focusManager.setFocused(undefined);
  });

  it('retries a failed read once and reports it once, with its prefix', async () => {
    const reported: string[] = [];
    const client = createQueryClient((msg) => reported.push(msg));
    const queryFn = vi.fn(() => Promise.reject(new Error('database is locked')));

    const done = client
      .query({ queryKey: ['bootstrap'], queryFn, meta: { errorPrefix: 'Bootstrap failed: ' } })
      .catch(() => undefined);
    await vi.runAllTimersAsync();
    await done;

    expect(queryFn).toHaveBeenCalledTimes(2);
    expect(reported).toEqual(['Bootstrap failed: database is locked']);
  });

  it('never retries a failed write and reports its message', async () => {
    const reported: string[] = [];
    const client = createQueryClient((msg) => reported.push(msg));
    const mutationFn = vi.fn(() => Promise.reject(new Error('Transfer needs two accounts.')));

    const mutation = client.getMutationCache().build(client, { mutationFn });
    await mutation.execute(undefined).catch(() => undefined);

    expect(mutationFn).toHaveBeenCalledTimes(1);
    expect(reported).toEqual(['Transfer needs two accounts.']);
  });

  it('stays quiet for callers that report failures themselves', async () => {
    const reported: string[] = [];
    const client = createQueryClient((msg) => reported.push(msg));
    const mutation = client.getMutationCache().build(client, {
      mutationFn: () => Promise.reject(new Error('x')),
      meta: { silent: true },
    });
    await mutation.execute(undefined).catch(() => undefined);
    expect(reported).toEqual([]);
  });
});
