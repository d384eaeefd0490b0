import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeEventSource } from '../test/fakeEventSource';
import { createEventHub } from './events';

describe('event hub', () => {
  it('shares one stream and delivers parsed data to every subscriber of the name', () => {
    const sources: FakeEventSource[] = [];
    const onEvent = createEventHub(() => {
      const source = new FakeEventSource('/api/events');
      sources.push(source);
      return source;
    });
    const first = vi.fn();
    const second = vi.fn();
    const other = vi.fn();

    onEvent('shell:dialog', first);
    onEvent('shell:dialog', second);
    onEvent('fx:updated', other);
    sources[0]?.emit('shell:dialog', { id: 'd1' });

    expect(sources).toHaveLength(1);
    expect(first).toHaveBeenCalledWith({ id: 'd1' });
    expect(second).toHaveBeenCalledWith({ id: 'd1' });
    expect(other).not.toHaveBeenCalled();
  });

  it('stops delivering after unsubscribe, and detaches the name when nobody listens', () => {
    const source = new FakeEventSource('/api/events');
    const onEvent = createEventHub(() => source);
    const handler = vi.fn();
    const again = vi.fn();

    const off = onEvent('fx:updated', handler);
    off();
    off();
    source.emit('fx:updated', null);
    expect(handler).not.toHaveBeenCalled();
    expect(source.listenerCount('fx:updated')).toBe(0);

    onEvent('fx:updated', again);
    source.emit('fx:updated', null);
    expect(again).toHaveBeenCalledWith(null);
  });

  describe('when the backend goes away', () => {
    afterEach(() => {
      vi.useRealTimers();
    });

    it('opens the stream again until it answers, keeping every subscription', () => {
      vi.useFakeTimers();
      const sources: FakeEventSource[] = [];
      const reconnected = vi.fn();
      const onEvent = createEventHub(() => {
        const source = new FakeEventSource('/api/events');
        sources.push(source);
        return source;
      }, reconnected);
      const rates = vi.fn();
      const dialogs = vi.fn();

      onEvent('fx:updated', rates);
      sources[0]?.opened();
      expect(reconnected).not.toHaveBeenCalled();

      // The backend quits: the stream closes and a new one follows after a short wait.
      sources[0]?.failed();
      expect(sources[0]?.closed).toBe(true);
      onEvent('shell:dialog', dialogs);
      vi.advanceTimersByTime(249);
      expect(sources).toHaveLength(1);
      vi.advanceTimersByTime(1);
      expect(sources).toHaveLength(2);

      // Still starting: each further attempt waits longer.
      sources[1]?.failed();
      vi.advanceTimersByTime(499);
      expect(sources).toHaveLength(2);
      vi.advanceTimersByTime(1);
      expect(sources).toHaveLength(3);

      sources[2]?.opened();
      expect(reconnected).toHaveBeenCalledTimes(1);
      sources[2]?.emit('fx:updated', null);
      sources[2]?.emit('shell:dialog', { id: 'd2' });
      expect(rates).toHaveBeenCalledWith(null);
      expect(dialogs).toHaveBeenCalledWith({ id: 'd2' });

      // Answering resets the waits.
      sources[2]?.failed();
      vi.advanceTimersByTime(250);
      expect(sources).toHaveLength(4);
    });
  });
});
