import 'react-day-picker/style.css';
import '../../ui/calendar/calendar.css';
import { CalendarDays } from 'lucide-react';
import { useState } from 'react';
import { CALENDAR_LABELS } from '../../ui/calendar/calendarLabels';
import { DayPicker, type MonthCaptionProps } from 'react-day-picker';
import { formatPatternDate, monthLabel } from '../../format/dates';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { calendarBounds } from '../../ui/calendar/calendarBounds';
import { CalendarPopover } from '../../ui/calendar/CalendarPopover';
import { dayOfIso, isoOfDay } from '../../ui/calendar/calendarDays';
import { useFieldIds } from '../../ui/fields/fieldContext';
import type { DateRange } from './periods';

/**
 * The first month's caption chooses the month and year from lists; the second follows it, so
 * its caption is only its name.
 */
function FirstMonthChooses({ calendarMonth, displayIndex, children, ...rest }: MonthCaptionProps) {
  const date = calendarMonth.date;
  return (
    <div {...rest}>
      {displayIndex === 0 ? (
        children
      ) : (
        <span className="rdp-caption_label">
          {monthLabel(date.getFullYear(), date.getMonth() + 1)}
        </span>
      )}
    </div>
  );
}

interface Props {
  value: DateRange;
  onChange: (range: DateRange) => void;
}

/**
 * The custom period: two months side by side, the first with lists to jump to any month and
 * year; the first day clicked and the second set it.
 */
export function RangeCalendar({ value, onChange }: Props) {
  const { dateFormat, weekStartsOn } = useDisplayFormats();
  const [open, setOpen] = useState(false);
  const [first, setFirst] = useState<Date | null>(null);
  const fieldIds = useFieldIds();
  const shown = first
    ? { from: first, to: first }
    : { from: dayOfIso(value.start), to: dayOfIso(value.end) };
  const pattern = (iso: string) => formatPatternDate(iso, dateFormat);

  return (
    <CalendarPopover
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        setFirst(null);
      }}
      trigger={
        <button type="button" className="input range-calendar__trigger" {...fieldIds}>
          <CalendarDays size={15} aria-hidden="true" />
          {pattern(value.start)} – {pattern(value.end)}
        </button>
      }
      align="start"
      label="Choose dates"
    >
      <DayPicker
        mode="range"
        numberOfMonths={2}
        captionLayout="dropdown"
        {...calendarBounds()}
        labels={CALENDAR_LABELS}
        components={{ MonthCaption: FirstMonthChooses }}
        defaultMonth={dayOfIso(value.start)}
        weekStartsOn={weekStartsOn}
        selected={shown}
        onSelect={() => {
          // The clicks below decide the range: two clicks, in either order.
        }}
        onDayClick={(day) => {
          if (first === null) {
            setFirst(day);
            return;
          }
          const [from, to] = first <= day ? [first, day] : [day, first];
          onChange({ start: isoOfDay(from), end: isoOfDay(to) });
          setFirst(null);
          setOpen(false);
        }}
      />
    </CalendarPopover>
  );
}
