// @vitest-environment jsdom
import { renderHook } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { shellStorage } from '../shell/storage';
import { stubSystemDark } from '../test/fakeMatchMedia';
import { useTheme } from './useTheme';

const isDark = () => document.documentElement.classList.contains('dark');

describe('useTheme', () => {
  let stored: (string | null)[];

  beforeEach(() => {
    document.documentElement.className = '';
    stored = [];
    vi.spyOn(shellStorage, 'set').mockImplementation((_key, value) => {
      stored.push(value);
      return Promise.resolve();
    });
  });

  it.each([
    ['dark', false, true],
    ['light', true, false],
    ['system', true, true],
    [undefined, true, true],
    ['sepia', false, false],
  ])('theme %s with a dark OS = %s paints dark = %s', (setting, osDark, expected) => {
    stubSystemDark(osDark);
    renderHook(() => {
      useTheme(setting, true);
    });
    expect(isDark()).toBe(expected);
    expect(shellStorage.set).toHaveBeenCalledWith('theme-dark', expected ? '1' : '0');
  });

  it('keeps following the OS while the theme is "system"', () => {
    const os = stubSystemDark(false);
    renderHook(() => {
      useTheme('system', true);
    });
    os.set(true);
    expect(isDark()).toBe(true);
    os.set(false);
    expect(isDark()).toBe(false);
    expect(stored).toEqual(['0', '1', '0']);
  });

  it('stops following the OS once an explicit theme is chosen', () => {
    const os = stubSystemDark(false);
    const { rerender } = renderHook(
      ({ theme }) => {
        useTheme(theme, true);
      },
      { initialProps: { theme: 'system' } },
    );
    rerender({ theme: 'light' });
    os.set(true);
    expect(isDark()).toBe(false);
    expect(os.listenerCount()).toBe(0);
  });

  it('leaves the theme painted from storage alone until settings are known', () => {
    stubSystemDark(false);
    document.documentElement.classList.add('dark');
    renderHook(() => {
      useTheme(undefined, false);
    });
    expect(isDark()).toBe(true);
    expect(shellStorage.set).not.toHaveBeenCalled();
  });
});
