// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { lazyWithPreload } from './lazyWithPreload';

function Greeting({ name }: { name: string }) {
  return <p>Hello {name}</p>;
}

const shown = (element: React.ReactNode) =>
  render(<Suspense fallback={<p>Loading…</p>}>{element}</Suspense>);

describe('lazyWithPreload', () => {
  it('loads on first use, once, showing the fallback meanwhile', async () => {
    const load = vi.fn(() => Promise.resolve(Greeting));
    const { Component } = lazyWithPreload(load);
    expect(load).not.toHaveBeenCalled();
    shown(<Component name="Ada" />);
    expect(screen.getByText('Loading…')).toBeTruthy();
    expect(await screen.findByText('Hello Ada')).toBeTruthy();
    shown(<Component name="Bea" />);
    expect(screen.getByText('Hello Bea')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('renders at once, without the fallback, once loaded ahead', async () => {
    const { Component, preload } = lazyWithPreload(() => Promise.resolve(Greeting));
    await act(preload);
    shown(<Component name="Ada" />);
    expect(screen.queryByText('Loading…')).toBeNull();
    expect(screen.getByText('Hello Ada')).toBeTruthy();
  });

  it('tries a failed load again', async () => {
    const load = vi
      .fn<() => Promise<typeof Greeting>>()
      .mockRejectedValueOnce(new Error('offline'))
      .mockResolvedValue(Greeting);
    const { preload } = lazyWithPreload(load);
    await expect(preload()).rejects.toThrow('offline');
    await expect(preload()).resolves.toBe(Greeting);
    expect(load).toHaveBeenCalledTimes(2);
  });
});
