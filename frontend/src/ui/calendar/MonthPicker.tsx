import './calendar.css';
import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { currentMonth, monthLabel, monthName, type YearMonth } from '../../format/dates';
import { IconButton } from '../IconButton';
import { monthRows, moveMonthFocus } from './monthGrid';

interface Props {
  value: YearMonth;
  onPick: (month: YearMonth) => void;
}

const same = (a: YearMonth, b: YearMonth) => a.year === b.year && a.month === b.month;

/**
 * A year's months in a grid, with arrows to the year before and after. The arrow keys, Home,
 * End, Page Up and Page Down move between months (and years); Enter or a click picks one.
 */
export function MonthPicker({ value, onPick }: Props) {
  const [focused, setFocused] = useState(value);
  // Set when a key moved the focus, so that the month it moved to takes it once drawn.
  const moved = useRef(false);
  const grid = useRef<HTMLDivElement>(null);
  const thisMonth = currentMonth();
  const year = focused.year;

  useEffect(() => {
    if (!moved.current) return;
    moved.current = false;
    grid.current?.querySelector<HTMLElement>('[tabindex="0"]')?.focus();
  }, [focused]);

  return (
    <div className="month-picker">
      <div className="month-picker__year">
        <IconButton
          label="Previous year"
          onClick={() => {
            setFocused({ year: year - 1, month: focused.month });
          }}
        >
          <ChevronLeft size={16} aria-hidden="true" />
        </IconButton>
        <span className="month-picker__year-label" aria-live="polite">
          {year}
        </span>
        <IconButton
          label="Next year"
          onClick={() => {
            setFocused({ year: year + 1, month: focused.month });
          }}
        >
          <ChevronRight size={16} aria-hidden="true" />
        </IconButton>
      </div>
      <div
        ref={grid}
        role="grid"
        aria-label={String(year)}
        className="month-picker__grid"
        onKeyDown={(event) => {
          const next = moveMonthFocus(focused, event.key);
          if (next === null) return;
          event.preventDefault();
          moved.current = true;
          setFocused(next);
        }}
      >
        {monthRows().map((row) => (
          <div role="row" key={row[0]} className="month-picker__row">
            {row.map((month) => {
              const cell = { year, month };
              const chosen = same(cell, value);
              return (
                <div role="gridcell" key={month} aria-selected={chosen}>
                  <button
                    type="button"
                    className="month-picker__month"
                    tabIndex={month === focused.month ? 0 : -1}
                    aria-current={same(cell, thisMonth) ? 'date' : undefined}
                    data-chosen={chosen}
                    onClick={() => {
                      onPick(cell);
                    }}
                    onFocus={() => {
                      if (month !== focused.month) setFocused(cell);
                    }}
                  >
                    {/* Named by its hidden text: a name that did not hold the visible
                        "Apr" could not be spoken to choose it. */}
                    <span aria-hidden="true">{monthName(month).slice(0, 3)}</span>
                    <span className="visually-hidden">{monthLabel(year, month)}</span>
                  </button>
                </div>
              );
            })}
          </div>
        ))}
      </div>
    </div>
  );
}
