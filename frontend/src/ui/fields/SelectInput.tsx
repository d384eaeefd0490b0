import '../ui.css';
import { Check, ChevronDown } from 'lucide-react';
import { Select } from 'radix-ui';
import type { ReactNode } from 'react';
import { returnFocusUnlessMovedOn } from '../focusMovedOn';
import { useFieldIds } from './fieldContext';

export interface SelectOption {
  value: string;
  label: string;
  icon?: ReactNode;
}

interface Props {
  value: string;
  onValueChange: (value: string) => void;
  options: readonly SelectOption[];
  disabled?: boolean;
  /** The name of a select that sits beside another control inside one field. */
  ariaLabel?: string;
  /** Whether the list is open, for a caller that keeps it open after a choice. */
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
}

/** A choice from a short list, opened by click, Enter, Space or the arrow keys. */
export function SelectInput({
  value,
  onValueChange,
  options,
  disabled,
  ariaLabel,
  open,
  onOpenChange,
}: Props) {
  const ids = useFieldIds();
  return (
    <Select.Root
      value={value}
      onValueChange={onValueChange}
      disabled={disabled}
      {...(open === undefined ? {} : { open })}
      {...(onOpenChange === undefined ? {} : { onOpenChange })}
    >
      <Select.Trigger
        className="input select__trigger"
        {...(ariaLabel === undefined ? ids : { 'aria-label': ariaLabel })}
      >
        <Select.Value />
        <Select.Icon className="select__chevron">
          <ChevronDown size={16} aria-hidden="true" />
        </Select.Icon>
      </Select.Trigger>
      <Select.Portal>
        <Select.Content
          className="popover select__content"
          position="popper"
          sideOffset={4}
          onCloseAutoFocus={returnFocusUnlessMovedOn}
        >
          <Select.Viewport className="select__viewport">
            {options.map((option) => (
              <Select.Item key={option.value} value={option.value} className="select__item">
                {option.icon}
                <Select.ItemText>{option.label}</Select.ItemText>
                <Select.ItemIndicator className="select__indicator">
                  <Check size={14} aria-hidden="true" />
                </Select.ItemIndicator>
              </Select.Item>
            ))}
          </Select.Viewport>
        </Select.Content>
      </Select.Portal>
    </Select.Root>
  );
}
