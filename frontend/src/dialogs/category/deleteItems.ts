import type { Category } from '../../api/records';
import { descendantsOf } from '../../format/categoryTree';

/** What deleting a category takes with it, one line each. */
export function categoryDeleteItems(category: Category, categories: readonly Category[]): string[] {
  const below = descendantsOf(categories, category.id);
  const items = [
    `${category.name} ${category.parent_id === null ? '(top-level category)' : '(subcategory)'}`,
  ];
  if (below.length > 0) {
    const noun = below.length === 1 ? 'nested category' : 'nested categories';
    items.push(`All ${below.length} ${noun}: ${below.map((c) => c.name).join(', ')}`);
  }
  items.push(
    "This category's monthly budget entries",
    'Category references on related transactions will be cleared (transactions kept)',
  );
  return items;
}
