import { shiftMonth, type YearMonth } from '../../format/dates';

/** The month grid shows a year in rows of three. */
export const MONTHS_PER_ROW = 3;

/**
 * Where a key moves the focus in the month grid: the arrows by one month or one row (into the
 * year before or after at the edges), Home and End to the row's ends, Page Up and Page Down by a
 * year. Null for keys the grid leaves alone.
 */
export function moveMonthFocus(focused: YearMonth, key: string): YearMonth | null {
  const column = (focused.month - 1) % MONTHS_PER_ROW;
  switch (key) {
    case 'ArrowLeft':
      return shiftMonth(focused, -1);
    case 'ArrowRight':
      return shiftMonth(focused, 1);
    case 'ArrowUp':
      return shiftMonth(focused, -MONTHS_PER_ROW);
    case 'ArrowDown':
      return shiftMonth(focused, MONTHS_PER_ROW);
    case 'Home':
      return shiftMonth(focused, -column);
    case 'End':
      return shiftMonth(focused, MONTHS_PER_ROW - 1 - column);
    case 'PageUp':
      return { year: focused.year - 1, month: focused.month };
    case 'PageDown':
      return { year: focused.year + 1, month: focused.month };
    default:
      return null;
  }
}

/** The months of a year, row by row. */
export function monthRows(): number[][] {
  const rows: number[][] = [];
  for (let first = 1; first <= 12; first += MONTHS_PER_ROW) {
    rows.push(Array.from({ length: MONTHS_PER_ROW }, (_, i) => first + i));
  }
  return rows;
}
