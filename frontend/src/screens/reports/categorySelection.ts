import type { Category } from '../../api/records';
import { subtreeIds } from '../../format/categoryTree';
import { countOf } from '../../format/plural';

/** Selecting or unselecting a category does the same to everything below it. */
export function toggleSubtree(
  selected: ReadonlySet<string>,
  categories: readonly Category[],
  id: string,
): Set<string> {
  const next = new Set(selected);
  const select = !selected.has(id);
  for (const member of subtreeIds(categories, id)) {
    if (select) next.add(member);
    else next.delete(member);
  }
  return next;
}

/** The multi-select's button. */
export function selectionLabel(count: number, total: number): string {
  if (count === 0) return 'Select categories';
  if (count === total) return 'All categories';
  return countOf(count, 'category', 'categories');
}
