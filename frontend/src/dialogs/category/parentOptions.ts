import type { Category } from '../../api/records';
import { pathLabel, subtreeIds, treeOrder } from '../../format/categoryTree';
import type { PickerOption } from '../../ui/pickers/filterOptions';

/** The choice that makes a category top level. */
export const TOP_LEVEL = '__top__';

/**
 * Where a category can go: the top level, or under any category by its full path, except the
 * category being edited and everything below it (that would make a loop).
 */
export function parentOptions(categories: readonly Category[], editingId?: string): PickerOption[] {
  const excluded = editingId === undefined ? new Set<string>() : subtreeIds(categories, editingId);
  return [
    { value: TOP_LEVEL, label: '(Top Level)', search: '(Top Level)' },
    ...treeOrder(categories)
      .filter((entry) => !excluded.has(entry.category.id))
      .map((entry) => ({
        value: entry.category.id,
        label: pathLabel(entry),
        search: entry.path.join(' '),
      })),
  ];
}
