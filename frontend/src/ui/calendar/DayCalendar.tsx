import 'react-day-picker/style.css';
import './calendar.css';
import { CalendarDays } from 'lucide-react';
import type { RefObject } from 'react';
import { DayPicker } from 'react-day-picker';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { IconButton } from '../IconButton';
import { calendarBounds } from './calendarBounds';
import { CALENDAR_LABELS } from './calendarLabels';
import { CalendarPopover } from './CalendarPopover';
import { dayOfIso, isoOfDay } from './calendarDays';
import { focusMovedOn } from '../focusMovedOn';

interface Props {
  /** YYYY-MM-DD, or "" when the field holds no date (the calendar opens on today). */
  value: string;
  onPick: (iso: string) => void;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** Takes the focus when the calendar closes (the date's text field). */
  field: RefObject<HTMLInputElement | null>;
  disabled?: boolean;
}

/**
 * A date field's calendar button and the month it opens: the chosen day has the focus, the arrow
 * keys move it, Enter picks, Escape closes; the month and year can be chosen from lists.
 */
export function DayCalendar({ value, onPick, open, onOpenChange, field, disabled }: Props) {
  const { weekStartsOn } = useDisplayFormats();
  const selected = value === '' ? undefined : dayOfIso(value);
  return (
    <CalendarPopover
      open={open}
      onOpenChange={onOpenChange}
      trigger={
        <IconButton label="Choose date" className="date-input__calendar" disabled={disabled}>
          <CalendarDays size={15} aria-hidden="true" />
        </IconButton>
      }
      align="end"
      className="calendar--single"
      label="Calendar"
      // The chosen day (or today).
      focusOnOpen='.rdp-day_button[tabindex="0"]'
      // Back in the field rather than on the button, whose tooltip would take the next Escape
      // before the dialog does.
      onCloseAutoFocus={(event) => {
        event.preventDefault();
        if (!focusMovedOn()) field.current?.focus();
      }}
    >
      <DayPicker
        mode="single"
        required
        captionLayout="dropdown"
        {...calendarBounds()}
        labels={CALENDAR_LABELS}
        weekStartsOn={weekStartsOn}
        selected={selected}
        defaultMonth={selected}
        onSelect={(day) => {
          onPick(isoOfDay(day));
          onOpenChange(false);
        }}
      />
    </CalendarPopover>
  );
}
