/** A change the backend announces after a write: the families of data it touched. */
export interface DataChange {
  id: string;
  families: string[];
  /** Where the write named the profile; without it the change may touch any profile. */
  profile?: string;
}

export function isDataChange(data: unknown): data is DataChange {
  if (typeof data !== 'object' || data === null) return false;
  const { id, families, profile } = data as Record<string, unknown>;
  return (
    typeof id === 'string' &&
    Array.isArray(families) &&
    families.every((f) => typeof f === 'string') &&
    (profile === undefined || typeof profile === 'string')
  );
}

type Apply = (change: DataChange) => Promise<void>;

/** How many changes are remembered to tell one arriving twice; a change arrives twice at once. */
const REMEMBERED = 100;

/**
 * The changes announced by the backend, each applied once. A write's own change arrives twice:
 * with the write's answer and on the event stream (which also brings the changes of other
 * windows and of long writes); whichever comes first is applied, and the other waits for it.
 */
export function createChangeFeed() {
  let apply: Apply | null = null;
  const seen = new Map<string, Promise<void>>();

  return {
    /** Applies each change from now on with `applier`; returns the function that stops it. */
    applyWith(applier: Apply): () => void {
      apply = applier;
      return () => {
        if (apply === applier) apply = null;
      };
    },

    /** Applies the change unless it was already; resolves once it has been applied. */
    receive(data: unknown): Promise<void> {
      if (!isDataChange(data)) return Promise.resolve();
      const known = seen.get(data.id);
      if (known) return known;
      const applied = apply ? apply(data) : Promise.resolve();
      seen.set(data.id, applied);
      if (seen.size > REMEMBERED) {
        const oldest = seen.keys().next();
        if (!oldest.done) seen.delete(oldest.value);
      }
      return applied;
    },
  };
}

export const changeFeed = createChangeFeed();
