import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { errorMessage } from './errorMessage';
import { createToastStore } from './toastStore';

describe('toast store', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('hides a toast 4 s after it was shown', () => {
    const store = createToastStore();
    store.show('error', 'Something went wrong. Please try again.');
    vi.advanceTimersByTime(3_999);
    expect(store.get()).toMatchObject({
      kind: 'error',
      msg: 'Something went wrong. Please try again.',
    });
    vi.advanceTimersByTime(1);
    expect(store.get()).toBeNull();
  });

  it('replaces the shown toast, and the new one gets its full 4 s', () => {
    const store = createToastStore();
    store.show('info', 'first');
    vi.advanceTimersByTime(3_000);
    store.show('info', 'first');
    const second = store.get();
    vi.advanceTimersByTime(3_000);
    expect(store.get()).toBe(second);
    vi.advanceTimersByTime(1_000);
    expect(store.get()).toBeNull();
  });

  it('notifies subscribers of every change', () => {
    const store = createToastStore();
    const listener = vi.fn();
    store.subscribe(listener);
    store.show('info', 'a');
    vi.advanceTimersByTime(4_000);
    expect(listener).toHaveBeenCalledTimes(2);
  });
});

describe('errorMessage', () => {
  it.each<[string, unknown, string]>([
    ['an error object', new Error('Account not found.'), 'Account not found.'],
    ['a text', 'plain text failure', 'plain text failure'],
    ['an object with a message', { message: 'from an object' }, 'from an object'],
    ['an object without a message', { code: 7 }, '[object Object]'],
    ['a number', 42, '42'],
    ['nothing', undefined, 'undefined'],
  ])('uses %s', (_what, reason, expected) => {
    expect(errorMessage(reason)).toBe(expected);
  });
});
