import './ui.css';
import { ChevronDown, ChevronLeft, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { monthLabel, monthName, shiftMonth, type YearMonth } from '../format/dates';
import { CalendarPopover } from './calendar/CalendarPopover';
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
      <CalendarPopover
        open={picking}
        onOpenChange={setPicking}
        trigger={
          <button type="button" className="month-switcher__label" aria-live="polite">
            {monthLabel(value.year, value.month)}
            <ChevronDown size={14} aria-hidden="true" className="month-switcher__chevron" />
          </button>
        }
        align="center"
        label="Choose month"
        // The chosen month.
        focusOnOpen='[role="grid"] [tabindex="0"]'
      >
        <MonthPicker
          value={value}
          onPick={(month) => {
            setPicking(false);
            onChange(month);
          }}
        />
      </CalendarPopover>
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
