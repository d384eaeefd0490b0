import { useState } from 'react';
import { dateFieldValue, datePlaceholder, formatPatternDate } from '../../format/dates';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useFieldIds } from './fieldContext';

interface Props {
  /** YYYY-MM-DD, or "" for no date. */
  value: string;
  onValueChange: (value: string) => void;
  disabled?: boolean;
}

/**
 * A date typed in the user's pattern. A complete, real date becomes the value at once, an empty
 * field clears it, and anything else keeps the previous value (shown again on leaving).
 */
export function DateInput({ value, onValueChange, disabled }: Props) {
  const { dateFormat } = useDisplayFormats();
  const shown = value === '' ? '' : formatPatternDate(value, dateFormat);
  const [text, setText] = useState<string | null>(null);
  return (
    <input
      type="text"
      inputMode="numeric"
      className="input input--date"
      autoComplete="off"
      placeholder={datePlaceholder(dateFormat)}
      disabled={disabled}
      {...useFieldIds()}
      value={text ?? shown}
      onChange={(event) => {
        setText(event.target.value);
        const next = dateFieldValue(event.target.value, dateFormat, value);
        if (next !== value) onValueChange(next);
      }}
      onBlur={() => {
        setText(null);
      }}
    />
  );
}
