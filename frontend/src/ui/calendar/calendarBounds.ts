/** The months the calendars' year lists offer: a century back, a decade ahead. */
export function calendarBounds(now: Date = new Date()): { startMonth: Date; endMonth: Date } {
  const year = now.getFullYear();
  return { startMonth: new Date(year - 100, 0, 1), endMonth: new Date(year + 10, 11, 1) };
}
