import { useRef, useState } from 'react';
import {
  datePatternLabel,
  datePlaceholder,
  formatPatternDate,
  readTypedDate,
  type DateFormat,
  type TypedDate,
} from '../../format/dates';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { DayCalendar } from '../calendar/DayCalendar';
import { useFieldIds } from './fieldContext';
import { isShortcut, keyPress } from '../keyboard/shortcuts';

interface Props {
  /** YYYY-MM-DD, or "" while the field holds no date. */
  value: string;
  onValueChange: (value: string) => void;
  disabled?: boolean;
}

/**
 * What is wrong with the field's text, if anything. A day that does not exist is said at once;
 * an unfinished or empty text only once the field is left, so typing is not interrupted.
 */
function dateProblem(typed: TypedDate, left: boolean, format: DateFormat): string | null {
  const ways = format === 'yyyy-mm-dd' ? 'YYYY-MM-DD' : `${datePatternLabel(format)} or YYYY-MM-DD`;
  switch (typed.kind) {
    case 'date':
      return null;
    case 'impossible':
      return 'No such date.';
    case 'unreadable':
      return left ? `Not a date: use ${ways}.` : null;
    case 'empty':
      return left ? `Enter a date as ${ways}.` : null;
  }
}

/**
 * A date typed in the user's pattern or as YYYY-MM-DD, or chosen in the calendar beside it
 * (Alt+Down opens it). A real date becomes the value at once; any other text makes the value ""
 * (every form needs its date, so its primary button waits) and stays as typed, marked invalid
 * with what is wrong, until it is corrected.
 */
export function DateInput({ value, onValueChange, disabled }: Props) {
  const { dateFormat } = useDisplayFormats();
  const { id, 'aria-describedby': hintId } = useFieldIds();
  // The text as typed, while it differs from how the value is shown.
  const [typedText, setTypedText] = useState<string | null>(null);
  const [left, setLeft] = useState(false);
  const [calendarOpen, setCalendarOpen] = useState(false);
  const field = useRef<HTMLInputElement>(null);

  const typed = typedText === null ? null : readTypedDate(typedText, dateFormat);
  // A value set from outside (the calendar, another kind of transaction) replaces the typing.
  const typingStands =
    typed !== null && (typed.kind === 'date' ? typed.iso === value : value === '');
  const text =
    typingStands && typedText !== null
      ? typedText
      : value === ''
        ? ''
        : formatPatternDate(value, dateFormat);
  const problem = dateProblem(readTypedDate(text, dateFormat), left, dateFormat);
  const problemId = id === undefined ? undefined : `${id}-problem`;
  const describedBy = [hintId, problem === null ? undefined : problemId].filter(Boolean).join(' ');

  return (
    <>
      <div className="date-input">
        <input
          ref={field}
          type="text"
          inputMode="numeric"
          className="input input--date"
          autoComplete="off"
          placeholder={datePlaceholder(dateFormat)}
          disabled={disabled}
          id={id}
          aria-describedby={describedBy === '' ? undefined : describedBy}
          aria-invalid={problem === null ? undefined : true}
          value={text}
          onChange={(event) => {
            const next = event.target.value;
            setTypedText(next);
            setLeft(false);
            const reading = readTypedDate(next, dateFormat);
            const nextValue = reading.kind === 'date' ? reading.iso : '';
            if (nextValue !== value) onValueChange(nextValue);
          }}
          onKeyDown={(event) => {
            if (isShortcut('openCalendar', keyPress(event.nativeEvent))) {
              event.preventDefault();
              setCalendarOpen(true);
            }
          }}
          onBlur={() => {
            setLeft(true);
            // A date reads back in the user's pattern; anything else stays to be corrected.
            if (!typingStands || typed.kind === 'date') setTypedText(null);
          }}
        />
        <DayCalendar
          value={value}
          open={calendarOpen}
          onOpenChange={setCalendarOpen}
          field={field}
          disabled={disabled}
          onPick={(iso) => {
            setTypedText(null);
            setLeft(false);
            onValueChange(iso);
          }}
        />
      </div>
      {problem !== null && (
        <p id={problemId} className="field__problem" role="alert">
          {problem}
        </p>
      )}
    </>
  );
}
