// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from 'vitest';
import { getToken, initToken } from './token';

describe('initToken', () => {
  beforeEach(() => {
    sessionStorage.clear();
    history.replaceState(null, '', '/');
  });

  it('takes the token from the fragment, keeps it for reloads and clears the address bar', () => {
    history.replaceState(null, '', '/?x=1#token=abc');
    expect(initToken()).toBe('abc');
    expect(sessionStorage.getItem('fernbook-token')).toBe('abc');
    expect(location.hash).toBe('');
    expect(location.search).toBe('?x=1');

    // A reload has no fragment any more.
    expect(initToken()).toBe('abc');
    expect(getToken()).toBe('abc');
  });

  it('keeps other fragment parameters', () => {
    history.replaceState(null, '', '/#token=abc&view=settings');
    initToken();
    expect(location.hash).toBe('#view=settings');
  });

  it('a new token in the fragment replaces the stored one', () => {
    sessionStorage.setItem('fernbook-token', 'old');
    history.replaceState(null, '', '/#token=new');
    expect(initToken()).toBe('new');
    expect(sessionStorage.getItem('fernbook-token')).toBe('new');
  });
});
