import { MONTH_NAMES, type YearMonth } from '../../format/dates';

/** A month named by at least its first three letters ("mar", "March"). */
function monthOfName(word: string): number | null {
  const wanted = word.toLowerCase();
  if (wanted.length < 3) return null;
  const index = MONTH_NAMES.findIndex((name) => name.toLowerCase().startsWith(wanted));
  return index < 0 ? null : index + 1;
}

function yearOf(text: string): number | null {
  if (!/^\d{4}$/.test(text)) return null;
  const year = Number(text);
  return year >= 1900 && year <= 2100 ? year : null;
}

/**
 * The month a palette search names: "March 2025", "mar 2025", "2025 March", "2025-03",
 * "03/2025", or a month name alone for that month of this year. Nothing for any other text.
 */
export function monthOfQuery(query: string, now: YearMonth): YearMonth | null {
  const words = query
    .trim()
    .split(/[\s,]+/)
    .filter(Boolean);
  if (words.length === 1) {
    const [only = ''] = words;
    const numeric = /^(\d{4})-(\d{1,2})$/.exec(only) ?? /^(\d{1,2})\/(\d{4})$/.exec(only);
    if (numeric) {
      const [, a = '', b = ''] = numeric;
      const [yearText, monthText] = only.includes('-') ? [a, b] : [b, a];
      const year = yearOf(yearText);
      const month = Number(monthText);
      return year !== null && month >= 1 && month <= 12 ? { year, month } : null;
    }
    const month = monthOfName(only);
    return month === null ? null : { year: now.year, month };
  }
  if (words.length !== 2) return null;
  const [first = '', second = ''] = words;
  const named = monthOfName(first) !== null ? [first, second] : [second, first];
  const month = monthOfName(named[0] ?? '');
  const year = yearOf(named[1] ?? '');
  return month !== null && year !== null ? { year, month } : null;
}
