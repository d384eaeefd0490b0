import type { Category } from '../../api/records';
import { pathLabel, treeOrder } from '../../format/categoryTree';
import type { PickerOption } from './filterOptions';

export interface CategoryOption extends PickerOption {
  color: string;
}

/**
 * What the category picker offers: only categories without children (data lives on leaves),
 * each with its full path, in tree order; a search matches the path's names joined by spaces.
 */
export function categoryOptions(categories: readonly Category[]): CategoryOption[] {
  return treeOrder(categories)
    .filter((entry) => entry.isLeaf)
    .map((entry) => ({
      value: entry.category.id,
      label: pathLabel(entry),
      search: entry.path.join(' '),
      color: entry.category.color,
    }));
}
