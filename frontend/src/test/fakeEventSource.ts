type Listener = (event: MessageEvent<string>) => void;

/** A stand-in for EventSource that tests drive with emit(). */
export class FakeEventSource {
  static instances: FakeEventSource[] = [];
  private readonly listeners = new Map<string, Set<Listener>>();

  constructor(readonly url: string) {
    FakeEventSource.instances.push(this);
  }

  addEventListener(name: string, listener: Listener): void {
    const set = this.listeners.get(name) ?? new Set<Listener>();
    set.add(listener);
    this.listeners.set(name, set);
  }

  removeEventListener(name: string, listener: Listener): void {
    this.listeners.get(name)?.delete(listener);
  }

  listenerCount(name: string): number {
    return this.listeners.get(name)?.size ?? 0;
  }

  emit(name: string, data: unknown): void {
    const event = new MessageEvent('message', { data: JSON.stringify(data) });
    for (const listener of [...(this.listeners.get(name) ?? [])]) listener(event);
  }

  close(): void {
    this.listeners.clear();
  }
}
