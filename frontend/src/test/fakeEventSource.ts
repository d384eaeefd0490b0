type Listener = (event: MessageEvent<string>) => void;

/** A stand-in for EventSource that tests drive with emit(), opened() and failed(). */
export class FakeEventSource {
  static instances: FakeEventSource[] = [];
  closed = false;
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
    this.dispatch(name, new MessageEvent(name, { data: JSON.stringify(data) }));
  }

  /** The stream reached the backend. */
  opened(): void {
    this.dispatch('open', new MessageEvent('open'));
  }

  /** The backend went away or could not be reached. */
  failed(): void {
    this.dispatch('error', new MessageEvent('error'));
  }

  close(): void {
    this.closed = true;
    this.listeners.clear();
  }

  private dispatch(name: string, event: MessageEvent<string>): void {
    for (const listener of [...(this.listeners.get(name) ?? [])]) listener(event);
  }
}
