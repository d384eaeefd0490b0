import type { Modifiers } from 'react-day-picker';

const dayName = new Intl.DateTimeFormat('en-US', {
  weekday: 'long',
  day: 'numeric',
  month: 'long',
  year: 'numeric',
});

/**
 * The names the calendars give their lists and days. A day is named with its number as shown
 * ("Friday 11 December 2026", not "December 11th"), so a name spoken to select it is the one
 * read on it.
 */
export const CALENDAR_LABELS = {
  labelMonthDropdown: () => 'Month',
  labelYearDropdown: () => 'Year',
  labelDayButton: (date: Date, modifiers: Modifiers) => {
    const parts = dayName.formatToParts(date);
    const part = (type: Intl.DateTimeFormatPartTypes) =>
      parts.find((p) => p.type === type)?.value ?? '';
    const name = `${part('weekday')} ${part('day')} ${part('month')} ${part('year')}`;
    return `${modifiers.today ? 'Today, ' : ''}${name}${modifiers.selected ? ', selected' : ''}`;
  },
};
