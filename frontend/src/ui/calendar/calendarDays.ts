// The calendars work on the computer's local days, so a day converts to and from a calendar text
// without any time zone moving it.

/** The local day of a YYYY-MM-DD text. */
export function dayOfIso(iso: string): Date {
  const [year = 1970, month = 1, day = 1] = iso.split('-').map(Number);
  const date = new Date(year, month - 1, day);
  // Years below 100 would otherwise be read as 19xx.
  date.setFullYear(year);
  return date;
}

/** The YYYY-MM-DD text of a local day. */
export function isoOfDay(day: Date): string {
  const pad = (n: number, width = 2) => String(n).padStart(width, '0');
  return `${pad(day.getFullYear(), 4)}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`;
}
