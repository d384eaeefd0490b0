/**
 * Whether a dialog's form differs from what it showed when it opened: any field whose value is
 * no longer the same (texts compared as typed, so "12.50" for "12.5" counts as a change).
 */
export function formChanged<T extends object>(start: T, current: T): boolean {
  const keys = new Set([...Object.keys(start), ...Object.keys(current)]) as Set<keyof T>;
  for (const key of keys) {
    if (!Object.is(start[key], current[key])) return true;
  }
  return false;
}
