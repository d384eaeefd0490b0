import { X } from 'lucide-react';
import { useMemo, type ReactNode } from 'react';
import type { Category } from '../../api/records';
import { IconButton } from '../IconButton';
import { categoryOptions, type CategoryOption } from './categoryOptions';
import { Combobox } from './Combobox';

interface Props {
  categories: readonly Category[];
  /** The chosen category's id, or null for none. */
  value: string | null;
  onValueChange: (id: string | null) => void;
  /** A suggestion button shown beside the picker by the dialogs that have one. */
  suggestion?: ReactNode;
  disabled?: boolean;
}

function CategoryLine({ option }: { option: CategoryOption }) {
  return (
    <>
      <span className="color-dot" style={{ background: option.color }} aria-hidden="true" />
      {option.label}
    </>
  );
}

/** Chooses a leaf category by searching its full path; the small cross clears the choice. */
export function CategoryPicker({ categories, value, onValueChange, suggestion, disabled }: Props) {
  const options = useMemo(() => categoryOptions(categories), [categories]);
  return (
    <div className="category-picker">
      <Combobox
        value={value}
        onValueChange={onValueChange}
        options={options}
        placeholder="Choose category"
        searchPlaceholder="Search category…"
        emptyText="No category found."
        renderOption={(option) => <CategoryLine option={option} />}
        disabled={disabled}
      />
      {value !== null && (
        <IconButton
          label="Clear category"
          disabled={disabled}
          onClick={() => {
            onValueChange(null);
          }}
        >
          <X size={14} aria-hidden="true" />
        </IconButton>
      )}
      {suggestion}
    </div>
  );
}
