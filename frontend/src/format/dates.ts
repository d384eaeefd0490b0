// Dates are calendar texts (YYYY-MM-DD) and are handled as such: never through Date objects,
// whose time-zone conversions can move a day.

export const MONTH_NAMES = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
] as const;

export type DateFormat = 'yyyy-mm-dd' | 'mm/dd/yyyy' | 'dd/mm/yyyy' | 'dd.mm.yyyy.';

/** As offered on the settings screen. */
export const DATE_FORMAT_CHOICES: readonly { value: DateFormat; label: string }[] = [
  { value: 'yyyy-mm-dd', label: 'YYYY-MM-DD' },
  { value: 'mm/dd/yyyy', label: 'MM/DD/YYYY' },
  { value: 'dd/mm/yyyy', label: 'DD/MM/YYYY' },
  { value: 'dd.mm.yyyy.', label: 'DD.MM.YYYY.' },
];

interface CalendarDate {
  year: number;
  month: number;
  day: number;
}

/** The `date_format` setting; missing or unknown values read as yyyy-mm-dd. */
export function dateFormatOf(setting: string | null | undefined): DateFormat {
  return DATE_FORMAT_CHOICES.find((choice) => choice.value === setting)?.value ?? 'yyyy-mm-dd';
}

export function monthName(month: number): string {
  return MONTH_NAMES[month - 1] ?? '';
}

function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

function daysInMonth(year: number, month: number): number {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

function isValid({ year, month, day }: CalendarDate): boolean {
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

function pad(n: number, width: number): string {
  return String(n).padStart(width, '0');
}

function toIso({ year, month, day }: CalendarDate): string {
  return `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
}

function parseIso(text: string): CalendarDate | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!match) return null;
  const [, y, m, d] = match.map(Number) as [number, number, number, number];
  return { year: y, month: m, day: d };
}

/** Mar 5, 2024. Text that is not a YYYY-MM-DD date is shown as it is. */
export function shortDate(iso: string): string {
  const date = parseIso(iso);
  if (!date || date.month < 1 || date.month > 12) return iso;
  return `${monthName(date.month).slice(0, 3)} ${date.day}, ${date.year}`;
}

/** March 2024. */
export function monthLabel(year: number, month: number): string {
  return `${monthName(month)} ${year}`;
}

/** The date written in the user's pattern, e.g. 05.03.2024. */
export function formatPatternDate(iso: string, setting: string | null | undefined): string {
  const date = parseIso(iso);
  if (!date) return iso;
  const y = pad(date.year, 4);
  const m = pad(date.month, 2);
  const d = pad(date.day, 2);
  switch (dateFormatOf(setting)) {
    case 'mm/dd/yyyy':
      return `${m}/${d}/${y}`;
    case 'dd/mm/yyyy':
      return `${d}/${m}/${y}`;
    case 'dd.mm.yyyy.':
      return `${d}.${m}.${y}.`;
    case 'yyyy-mm-dd':
      return `${y}-${m}-${d}`;
  }
}

// Day and month may be typed with one digit; the year always has four.
const PATTERNS: Record<DateFormat, { re: RegExp; order: readonly ('y' | 'm' | 'd')[] }> = {
  'yyyy-mm-dd': { re: /^(\d{4})-(\d{1,2})-(\d{1,2})$/, order: ['y', 'm', 'd'] },
  'mm/dd/yyyy': { re: /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/, order: ['m', 'd', 'y'] },
  'dd/mm/yyyy': { re: /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/, order: ['d', 'm', 'y'] },
  'dd.mm.yyyy.': { re: /^(\d{1,2})\.(\d{1,2})\.(\d{4})\.?$/, order: ['d', 'm', 'y'] },
};

/** Year, month and day as the text lays them out in `format`, whether or not such a day exists. */
function matchPattern(text: string, format: DateFormat): CalendarDate | null {
  const { re, order } = PATTERNS[format];
  const match = re.exec(text);
  if (!match) return null;
  const fields: Record<string, number> = {};
  order.forEach((field, i) => {
    fields[field] = Number(match[i + 1]);
  });
  return { year: fields.y ?? 0, month: fields.m ?? 0, day: fields.d ?? 0 };
}

/** What a date field's text reads as. */
export type TypedDate =
  | { kind: 'empty' }
  | { kind: 'date'; iso: string }
  /** Laid out as a date, but no such day exists (31.02.2026, 2026-13-45). */
  | { kind: 'impossible' }
  /** Neither in the user's pattern nor in YYYY-MM-DD (a half-typed date, 05/03/26). */
  | { kind: 'unreadable' };

/** A date typed in the user's pattern or as YYYY-MM-DD, whatever the pattern. */
export function readTypedDate(text: string, setting: string | null | undefined): TypedDate {
  const trimmed = text.trim();
  if (trimmed === '') return { kind: 'empty' };
  const date = matchPattern(trimmed, dateFormatOf(setting)) ?? matchPattern(trimmed, 'yyyy-mm-dd');
  if (!date) return { kind: 'unreadable' };
  return isValid(date) ? { kind: 'date', iso: toIso(date) } : { kind: 'impossible' };
}

/** A text typed in the user's pattern (or YYYY-MM-DD) as YYYY-MM-DD, or null unless it is a real date. */
export function parsePatternDate(text: string, setting: string | null | undefined): string | null {
  const typed = readTypedDate(text, setting);
  return typed.kind === 'date' ? typed.iso : null;
}

/** The pattern itself, lower case, e.g. dd.mm.yyyy. */
export function datePlaceholder(setting: string | null | undefined): string {
  return dateFormatOf(setting);
}

/** The pattern as the settings name it, e.g. DD.MM.YYYY. */
export function datePatternLabel(setting: string | null | undefined): string {
  return dateFormatOf(setting).toUpperCase();
}

export interface YearMonth {
  year: number;
  month: number;
}

/** The month `delta` months away, e.g. one back from January is December of the year before. */
export function shiftMonth({ year, month }: YearMonth, delta: number): YearMonth {
  const index = year * 12 + (month - 1) + delta;
  return { year: Math.floor(index / 12), month: (((index % 12) + 12) % 12) + 1 };
}

/** The computer's local calendar month. */
export function currentMonth(now: Date = new Date()): YearMonth {
  return { year: now.getFullYear(), month: now.getMonth() + 1 };
}

/** The computer's local calendar date as YYYY-MM-DD (not the UTC one, which may differ). */
export function today(now: Date = new Date()): string {
  return toIso({ year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() });
}
