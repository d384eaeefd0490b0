import '../ui.css';
import { Command } from 'cmdk';
import './pickers.css';
import { Check, ChevronDown } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useState, type ReactNode } from 'react';
import { useFieldIds } from '../fields/fieldContext';
import { filterOptions, type PickerOption } from './filterOptions';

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
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const chosen = options.find((option) => option.value === value);
  const shown = filterOptions(options, query);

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
          role="combobox"
          aria-expanded={open}
          aria-haspopup="listbox"
          className="input combobox__trigger"
          disabled={disabled}
          {...useFieldIds()}
        >
          <span className={chosen ? 'combobox__value' : 'combobox__value combobox__placeholder'}>
            {chosen ? chosen.label : placeholder}
          </span>
          <ChevronDown size={16} aria-hidden="true" className="combobox__chevron" />
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="popover combobox__content"
          align="start"
          sideOffset={4}
          collisionPadding={8}
        >
          <Command shouldFilter={false} loop label={placeholder} defaultValue={value ?? undefined}>
            <Command.Input
              className="combobox__search"
              placeholder={searchPlaceholder}
              value={query}
              onValueChange={setQuery}
            />
            <Command.List className="combobox__list">
              <Command.Empty className="combobox__empty">{emptyText}</Command.Empty>
              {shown.map((option) => (
                <Command.Item
                  key={option.value}
                  value={option.value}
                  className="combobox__item"
                  onSelect={() => {
                    onValueChange(option.value);
                    setOpen(false);
                    setQuery('');
                  }}
                >
                  <span className="combobox__item-text">{renderOption(option)}</span>
                  {option.value === value && <Check size={14} aria-hidden="true" />}
                </Command.Item>
              ))}
            </Command.List>
          </Command>
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
