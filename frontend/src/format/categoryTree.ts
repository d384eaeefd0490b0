import type { Category } from '../api/records';

export interface TreeEntry {
  category: Category;
  depth: number;
  /** The names from the top down to this category. */
  path: string[];
  isLeaf: boolean;
}

function byNameIgnoringCase(a: Category, b: Category): number {
  const x = a.name.toLowerCase();
  const y = b.name.toLowerCase();
  if (x !== y) return x < y ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/**
 * The tree in reading order: each category followed by its children, siblings sorted by name
 * ignoring case. A category whose parent is missing counts as top level.
 */
export function treeOrder(categories: readonly Category[]): TreeEntry[] {
  const ids = new Set(categories.map((c) => c.id));
  const children = new Map<string | null, Category[]>();
  for (const category of categories) {
    const parent =
      category.parent_id !== null && ids.has(category.parent_id) ? category.parent_id : null;
    const list = children.get(parent) ?? [];
    list.push(category);
    children.set(parent, list);
  }
  const entries: TreeEntry[] = [];
  const visit = (parent: string | null, depth: number, path: string[]) => {
    for (const category of (children.get(parent) ?? []).sort(byNameIgnoringCase)) {
      const own = [...path, category.name];
      const below = children.get(category.id) ?? [];
      entries.push({ category, depth, path: own, isLeaf: below.length === 0 });
      visit(category.id, depth + 1, own);
    }
  };
  visit(null, 0, []);
  return entries;
}

/** "Food / Groceries". */
export function pathLabel(entry: TreeEntry): string {
  return entry.path.join(' / ');
}

/** The category and everything below it. */
export function subtreeIds(categories: readonly Category[], id: string): Set<string> {
  const ids = new Set([id]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const category of categories) {
      if (category.parent_id !== null && ids.has(category.parent_id) && !ids.has(category.id)) {
        ids.add(category.id);
        grew = true;
      }
    }
  }
  return ids;
}

/** The categories below this one, in reading order. */
export function descendantsOf(categories: readonly Category[], id: string): Category[] {
  const below = subtreeIds(categories, id);
  below.delete(id);
  return treeOrder(categories)
    .map((entry) => entry.category)
    .filter((category) => below.has(category.id));
}
