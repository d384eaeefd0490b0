import 'react-day-picker/style.css';
import './calendar.css';
import { CalendarDays } from 'lucide-react';
import { Popover } from 'radix-ui';
import type { RefObject } from 'react';
import { DayPicker } from 'react-day-picker';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { IconButton } from '../IconButton';
import { calendarBounds } from './calendarBounds';
import { dayOfIso, isoOfDay } from './calendarDays';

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
    <Popover.Root open={open} onOpenChange={onOpenChange}>
      <Popover.Trigger asChild>
        <IconButton label="Choose date" className="date-input__calendar" disabled={disabled}>
          <CalendarDays size={15} aria-hidden="true" />
        </IconButton>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="popover calendar calendar--single"
          align="end"
          sideOffset={4}
          collisionPadding={8}
          aria-label="Calendar"
          // The focus starts on the chosen day (or today), the day the arrow keys move from. The
          // picker's own autoFocus comes too early: a dialog around it would take the focus back.
          onOpenAutoFocus={(event) => {
            event.preventDefault();
            const content = event.currentTarget as HTMLElement;
            content.querySelector<HTMLElement>('.rdp-day_button[tabindex="0"]')?.focus();
          }}
          // Back in the field rather than on the button, whose tooltip would take the next Escape
          // before the dialog does.
          onCloseAutoFocus={(event) => {
            event.preventDefault();
            field.current?.focus();
          }}
        >
          <DayPicker
            mode="single"
            required
            captionLayout="dropdown"
            {...calendarBounds()}
            labels={{ labelMonthDropdown: () => 'Month', labelYearDropdown: () => 'Year' }}
            weekStartsOn={weekStartsOn}
            selected={selected}
            defaultMonth={selected}
            onSelect={(day) => {
              onPick(isoOfDay(day));
              onOpenChange(false);
            }}
          />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
