import { describe, expect, it, vi } from 'vitest';
import { createChangeFeed, type DataChange } from './changeFeed';

const change: DataChange = { id: 'chg_1', families: ['transactions'], profile: 'ws_1' };

describe('change feed', () => {
  it('applies a change once, however often it arrives, and each arrival waits for it', async () => {
    const feed = createChangeFeed();
    let finish: () => void = () => undefined;
    const apply = vi.fn(() => Promise.resolve());
    apply.mockImplementationOnce(
      () =>
        new Promise<void>((resolve) => {
          finish = resolve;
        }),
    );
    feed.applyWith(apply);

    const fromAnswer = feed.receive(change);
    const fromStream = feed.receive({ ...change });
    let settled = false;
    void fromStream.then(() => {
      settled = true;
    });
    await Promise.resolve();
    expect(settled).toBe(false);
    finish();
    await Promise.all([fromAnswer, fromStream]);
    expect(apply).toHaveBeenCalledTimes(1);
    expect(apply).toHaveBeenCalledWith(change);

    await feed.receive({ ...change, id: 'chg_2' });
    expect(apply).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['null', null],
    ['a change without an id', { families: ['accounts'] }],
    ['families that are not a list', { id: 'chg_3', families: 'accounts' }],
    ['a profile that is not a text', { id: 'chg_4', families: [], profile: 7 }],
  ])('passes over %s', async (_what, data) => {
    const feed = createChangeFeed();
    const apply = vi.fn(() => Promise.resolve());
    feed.applyWith(apply);
    await feed.receive(data);
    expect(apply).not.toHaveBeenCalled();
  });

  it('applies nothing once the applier has stopped', async () => {
    const feed = createChangeFeed();
    const apply = vi.fn(() => Promise.resolve());
    const stop = feed.applyWith(apply);
    stop();
    await feed.receive(change);
    expect(apply).not.toHaveBeenCalled();
  });
});
