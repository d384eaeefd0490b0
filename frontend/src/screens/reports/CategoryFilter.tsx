import '../../ui/pickers/pickers.css';
import { Command } from 'cmdk';
import { Check, ChevronDown } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useMemo, useState } from 'react';
import type { Category } from '../../api/records';
import { treeOrder } from '../../format/categoryTree';
import { useFieldIds } from '../../ui/fields/fieldContext';
import { filterOptions } from '../../ui/pickers/filterOptions';
import { selectionLabel, toggleSubtree } from './categorySelection';

interface Props {
  categories: readonly Category[];
  selected: ReadonlySet<string>;
  onChange: (selected: Set<string>) => void;
}

/** A searchable list of the profile's categories, as a tree; a click takes a whole subtree. */
export function CategoryFilter({ categories, selected, onChange }: Props) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const options = useMemo(
    () =>
      treeOrder(categories).map((entry) => ({
        value: entry.category.id,
        label: entry.category.name,
        search: entry.path.join(' '),
        depth: entry.depth,
        color: entry.category.color,
      })),
    [categories],
  );
  const shown = filterOptions(options, query);
  const total = options.length;
  const count = options.filter((option) => selected.has(option.value)).length;

  return (
    <Popover.Root
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        if (!next) setQuery('');
      }}
    >
      <Popover.Trigger asChild>
        <button
          type="button"
          aria-haspopup="listbox"
          aria-expanded={open}
          className="input combobox__trigger"
          {...useFieldIds()}
        >
          <span className="combobox__value">{selectionLabel(count, total)}</span>
          <ChevronDown size={16} aria-hidden="true" className="combobox__chevron" />
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="popover combobox__content category-filter"
          align="start"
          sideOffset={4}
          collisionPadding={8}
        >
          <Command shouldFilter={false} loop label="Search categories">
            <Command.Input
              className="combobox__search"
              placeholder="Search category…"
              value={query}
              onValueChange={setQuery}
            />
            <Command.List className="combobox__list">
              <Command.Empty className="combobox__empty">No category found.</Command.Empty>
              {shown.map((option) => {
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
                    <span
                      className="color-dot"
                      style={{ background: option.color }}
                      aria-hidden="true"
                    />
                    <span className="combobox__item-text">{option.label}</span>
                  </Command.Item>
                );
              })}
            </Command.List>
          </Command>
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
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
