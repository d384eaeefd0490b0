import 'react-day-picker/style.css';
import { useQuery } from '@tanstack/react-query';
import { CalendarDays } from 'lucide-react';
import { Popover } from 'radix-ui';
import { useState } from 'react';
import { DayPicker } from 'react-day-picker';
import { formatPatternDate } from '../../format/dates';
import { settingsQuery } from '../../query/reads';
import { useFieldIds } from '../../ui/fields/fieldContext';
import type { DateRange } from './periods';

// The calendar works on the computer's local days, so a day converts to and from a calendar text
// without any time zone moving it.
function toDay(iso: string): Date {
  const [year = 1970, month = 1, day = 1] = iso.split('-').map(Number);
  return new Date(year, month - 1, day);
}

function toIso(day: Date): string {
  const pad = (n: number, width = 2) => String(n).padStart(width, '0');
  return `${pad(day.getFullYear(), 4)}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}

interface Props {
  value: DateRange;
  onChange: (range: DateRange) => void;
}

/** The custom period: two months side by side; the first day clicked and the second set it. */
export function RangeCalendar({ value, onChange }: Props) {
  const { data: settings } = useQuery(settingsQuery);
  const [open, setOpen] = useState(false);
  const [first, setFirst] = useState<Date | null>(null);
  const shown = first
    ? { from: first, to: first }
    : { from: toDay(value.start), to: toDay(value.end) };
  const pattern = (iso: string) => formatPatternDate(iso, settings?.date_format);

  return (
    <Popover.Root
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        setFirst(null);
      }}
    >
      <Popover.Trigger asChild>
        <button type="button" className="input range-calendar__trigger" {...useFieldIds()}>
          <CalendarDays size={15} aria-hidden="true" />
          {pattern(value.start)} – {pattern(value.end)}
        </button>
      </Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className="popover range-calendar"
          align="start"
          sideOffset={4}
          collisionPadding={8}
        >
          <DayPicker
            mode="range"
            numberOfMonths={2}
            defaultMonth={toDay(value.start)}
            weekStartsOn={settings?.first_day_of_week === 'sunday' ? 0 : 1}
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
              onChange({ start: toIso(from), end: toIso(to) });
              setFirst(null);
              setOpen(false);
            }}
          />
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
