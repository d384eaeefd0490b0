import './ui.css';
import { ChevronDown, ChevronLeft, ChevronRight } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useState } from 'react';
import { monthLabel, monthName, shiftMonth, type YearMonth } from '../format/dates';
import { MonthPicker } from './calendar/MonthPicker';
import { IconButton } from './IconButton';

interface Props {
  value: YearMonth;
  onChange: (month: YearMonth) => void;
}

/**
 * The month label between arrows that move one month back or forward; the label opens a grid of
 * months to jump to any month of any year.
 */
export function MonthSwitcher({ value, onChange }: Props) {
  const [picking, setPicking] = useState(false);
  const previous = shiftMonth(value, -1);
  const next = shiftMonth(value, 1);
  return (
    <div className="month-switcher">
      <IconButton
        label={`Go to ${monthName(previous.month)}`}
        onClick={() => {
          onChange(previous);
        }}
      >
        <ChevronLeft size={16} aria-hidden="true" />
      </IconButton>
      <Popover.Root open={picking} onOpenChange={setPicking}>
        <Popover.Trigger asChild>
          <button type="button" className="month-switcher__label" aria-live="polite">
            {monthLabel(value.year, value.month)}
            <ChevronDown size={14} aria-hidden="true" className="month-switcher__chevron" />
          </button>
        </Popover.Trigger>
        <Popover.Portal>
          <Popover.Content
            className="popover calendar"
            align="center"
            sideOffset={4}
            collisionPadding={8}
            aria-label="Choose month"
            // The chosen month takes the focus, where the arrow keys move from.
            onOpenAutoFocus={(event) => {
              event.preventDefault();
              const content = event.currentTarget as HTMLElement;
              content.querySelector<HTMLElement>('[role="grid"] [tabindex="0"]')?.focus();
            }}
          >
            <MonthPicker
              value={value}
              onPick={(month) => {
                setPicking(false);
                onChange(month);
              }}
            />
          </Popover.Content>
        </Popover.Portal>
      </Popover.Root>
      <IconButton
        label={`Go to ${monthName(next.month)}`}
        onClick={() => {
          onChange(next);
        }}
      >
        <ChevronRight size={16} aria-hidden="true" />
      </IconButton>
    </div>
  );
}
