import { Pencil, Plus } from 'lucide-react';
import type { Category } from '../../api/records';
import { treeOrder } from '../../format/categoryTree';
import { frameStore } from '../../frame/frameStore';
import { IconButton } from '../../ui/IconButton';

/** The profile's categories as a tree, each with "Add subcategory" and "Edit category". */
export function CategoryTreeList({ categories }: { categories: readonly Category[] }) {
  return (
    <ul className="category-tree" aria-label="Categories">
      {treeOrder(categories).map(({ category, depth }) => (
        <li
          key={category.id}
          className="category-tree__row"
          style={{ paddingLeft: `${0.5 + depth * 1.25}rem` }}
        >
          <span className="color-dot" style={{ background: category.color }} aria-hidden="true" />
          <span className="category-tree__name">{category.name}</span>
          <IconButton
            label="Add subcategory"
            onClick={() => {
              frameStore.openModal({ kind: 'edit_category', parentId: category.id });
            }}
          >
            <Plus size={15} aria-hidden="true" />
          </IconButton>
          <IconButton
            label="Edit category"
            onClick={() => {
              frameStore.openModal({ kind: 'edit_category', category });
            }}
          >
            <Pencil size={14} aria-hidden="true" />
          </IconButton>
        </li>
      ))}
    </ul>
  );
}
