import { Command } from 'cmdk';
import { Check } from 'lucide-react';
import { useMemo } from 'react';
import type { Category } from '../../api/records';
import { treeOrder } from '../../format/categoryTree';
import {
  UNCATEGORIZED_COLOR,
  UNCATEGORIZED_ID,
  UNCATEGORIZED_NAME,
} from '../../format/uncategorized';
import { SearchPopover } from '../../ui/pickers/SearchPopover';
import { selectionLabel, toggleSubtree } from './categorySelection';

interface Props {
  categories: readonly Category[];
  selected: ReadonlySet<string>;
  onChange: (selected: Set<string>) => void;
}

/**
 * A searchable list of the profile's categories, as a tree, and "Uncategorized" below it; a click
 * takes a whole subtree.
 */
export function CategoryFilter({ categories, selected, onChange }: Props) {
  const options = useMemo(
    () => [
      ...treeOrder(categories).map((entry) => ({
        value: entry.category.id,
        label: entry.category.name,
        search: entry.path.join(' '),
        depth: entry.depth,
        color: entry.category.color,
      })),
      // The rows without a category, below the tree.
      {
        value: UNCATEGORIZED_ID,
        label: UNCATEGORIZED_NAME,
        search: UNCATEGORIZED_NAME,
        depth: 0,
        color: UNCATEGORIZED_COLOR,
      },
    ],
    [categories],
  );
  const total = options.length;
  const count = options.filter((option) => selected.has(option.value)).length;

  return (
    <SearchPopover
      options={options}
      trigger={<span className="combobox__value">{selectionLabel(count, total)}</span>}
      label="Search categories"
      searchPlaceholder="Search category…"
      emptyText="No category found."
      contentClassName="category-filter"
      footer={
        <footer className="category-filter__footer">
          <span className="muted">
            {count} of {total} selected
          </span>
          <button
            type="button"
            className="button button--quiet"
            onClick={() => {
              onChange(new Set(options.map((option) => option.value)));
            }}
          >
            Select all
          </button>
          <button
            type="button"
            className="button button--quiet"
            onClick={() => {
              onChange(new Set());
            }}
          >
            Clear
          </button>
        </footer>
      }
    >
      {(shown) =>
        shown.map((option) => {
          const checked = selected.has(option.value);
          return (
            <Command.Item
              key={option.value}
              value={option.value}
              className="combobox__item category-filter__item"
              aria-checked={checked}
              data-checked={checked}
              style={{ paddingLeft: `${0.5 + option.depth * 1.25}rem` }}
              onSelect={() => {
                onChange(toggleSubtree(selected, categories, option.value));
              }}
            >
              <span className="category-filter__box" aria-hidden="true">
                {checked && <Check size={12} />}
              </span>
              <span className="color-dot" style={{ background: option.color }} aria-hidden="true" />
              <span className="combobox__item-text">{option.label}</span>
            </Command.Item>
          );
        })
      }
    </SearchPopover>
  );
}
