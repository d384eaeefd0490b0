import { Command } from 'cmdk';
import { Check } from 'lucide-react';
import type { ReactNode } from 'react';
import type { PickerOption } from './filterOptions';
import { SearchPopover } from './SearchPopover';

interface Props<T extends PickerOption> {
  value: string | null;
  onValueChange: (value: string) => void;
  options: readonly T[];
  /** The trigger's text while nothing is chosen. */
  placeholder: string;
  searchPlaceholder: string;
  emptyText: string;
  /** How an option shows in the list; its label by default. */
  renderOption?: (option: T) => ReactNode;
  disabled?: boolean;
}

/** A searchable list in a popover: type to narrow it, arrows and Enter to choose. */
export function Combobox<T extends PickerOption>({
  value,
  onValueChange,
  options,
  placeholder,
  searchPlaceholder,
  emptyText,
  renderOption = (option) => option.label,
  disabled,
}: Props<T>) {
  const chosen = options.find((option) => option.value === value);
  return (
    <SearchPopover
      options={options}
      trigger={
        <span className={chosen ? 'combobox__value' : 'combobox__value combobox__placeholder'}>
          {chosen ? chosen.label : placeholder}
        </span>
      }
      triggerProps={{ role: 'combobox', disabled }}
      label={placeholder}
      searchPlaceholder={searchPlaceholder}
      emptyText={emptyText}
      defaultValue={value ?? undefined}
    >
      {(shown, close) =>
        shown.map((option) => (
          <Command.Item
            key={option.value}
            value={option.value}
            className="combobox__item"
            onSelect={() => {
              onValueChange(option.value);
              close();
            }}
          >
            <span className="combobox__item-text">{renderOption(option)}</span>
            {option.value === value && <Check size={14} aria-hidden="true" />}
          </Command.Item>
        ))
      }
    </SearchPopover>
  );
}
