import { describe, expect, it, vi } from 'vitest';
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
});
