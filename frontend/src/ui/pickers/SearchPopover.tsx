import '../ui.css';
import { Command } from 'cmdk';
import './pickers.css';
import { ChevronDown } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useState, type ButtonHTMLAttributes, type ReactNode } from 'react';
import { useFieldIds } from '../fields/fieldContext';
import { returnFocusUnlessMovedOn } from '../focusMovedOn';
import { filterOptions, type PickerOption } from './filterOptions';

interface Props<T extends PickerOption> {
  options: readonly T[];
  /** The trigger's content. */
  trigger: ReactNode;
  /** Extra attributes of the trigger button (its role, disabled state). */
  triggerProps?: ButtonHTMLAttributes<HTMLButtonElement>;
  /** The list's accessible name. */
  label: string;
  searchPlaceholder: string;
  emptyText: string;
  /** The option the list starts on. */
  defaultValue?: string;
  contentClassName?: string;
  /** The list's items for the options that match the search; `close` shuts the popover. */
  children: (shown: T[], close: () => void) => ReactNode;
  /** Shown below the list. */
  footer?: ReactNode;
}

/**
 * A field-like button that opens a searchable list in a popover: type to narrow it, arrows and
 * Enter to pick. The search is cleared whenever the popover closes.
 */
export function SearchPopover<T extends PickerOption>({
  options,
  trigger,
  triggerProps,
  label,
  searchPlaceholder,
  emptyText,
  defaultValue,
  contentClassName,
  children,
  footer,
}: Props<T>) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const changeOpen = (next: boolean) => {
    setOpen(next);
    if (!next) setQuery('');
  };

  return (
    <Popover.Root open={open} onOpenChange={changeOpen}>
      <Popover.Trigger asChild>
        <button
          type="button"
          aria-haspopup="listbox"
          aria-expanded={open}
          className="input combobox__trigger"
          {...triggerProps}
          {...useFieldIds()}
        >
          {trigger}
          <ChevronDown size={16} aria-hidden="true" className="combobox__chevron" />
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className={`popover combobox__content${contentClassName ? ` ${contentClassName}` : ''}`}
          align="start"
          sideOffset={4}
          collisionPadding={8}
          aria-label={label}
          onCloseAutoFocus={returnFocusUnlessMovedOn}
        >
          <Command shouldFilter={false} loop label={label} defaultValue={defaultValue}>
            <Command.Input
              className="combobox__search"
              placeholder={searchPlaceholder}
              value={query}
              onValueChange={setQuery}
            />
            <Command.List className="combobox__list">
              <Command.Empty className="combobox__empty">{emptyText}</Command.Empty>
              {children(filterOptions(options, query), () => {
                changeOpen(false);
              })}
            </Command.List>
          </Command>
          {footer}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
