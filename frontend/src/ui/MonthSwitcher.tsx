import './ui.css';
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { monthLabel, monthName, shiftMonth, type YearMonth } from '../format/dates';
import { IconButton } from './IconButton';

interface Props {
  value: YearMonth;
  onChange: (month: YearMonth) => void;
}

/** The month label between arrows that move one month back or forward. */
export function MonthSwitcher({ value, onChange }: Props) {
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
      <span className="month-switcher__label" aria-live="polite">
        {monthLabel(value.year, value.month)}
      </span>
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
