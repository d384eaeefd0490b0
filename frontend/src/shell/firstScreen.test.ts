import { describe, expect, it, vi } from 'vitest';
import { createFirstScreenReporter } from './firstScreen';

function fakeHost(withChannel: boolean) {
  const frames: (() => void)[] = [];
  const tasks: (() => void)[] = [];
  const postMessage = vi.fn();
  const host = {
    webkit: withChannel ? { messageHandlers: { fernbook: { postMessage } } } : undefined,
    requestAnimationFrame: (callback: () => void) => frames.push(callback),
    setTimeout: (callback: () => void) => tasks.push(callback),
  } as unknown as Parameters<typeof createFirstScreenReporter>[0];
  const run = (queue: (() => void)[]) => {
    for (const callback of queue.splice(0)) callback();
  };
  return {
    host,
    postMessage,
    frame: () => {
      run(frames);
    },
    task: () => {
      run(tasks);
    },
  };
}

describe('first screen report', () => {
  it('tells the window once, after the next frame has been painted', () => {
    const { host, postMessage, frame, task } = fakeHost(true);
    const report = createFirstScreenReporter(host);
    report();
    report();
    expect(postMessage).not.toHaveBeenCalled();
    frame();
    expect(postMessage).not.toHaveBeenCalled();
    task();
    expect(postMessage).toHaveBeenCalledExactlyOnceWith('first-screen');
  });

  it('says nothing in a browser', () => {
    const { host, postMessage, frame, task } = fakeHost(false);
    createFirstScreenReporter(host)();
    frame();
    task();
    expect(postMessage).not.toHaveBeenCalled();
  });
});
