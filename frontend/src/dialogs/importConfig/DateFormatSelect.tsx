import { useRef, useState } from 'react';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import {
  COMMON_DATE_FORMAT_OPTIONS,
  FURTHER_DATE_FORMAT_OPTIONS,
  MORE_DATE_FORMATS,
  isFurtherDateFormat,
} from './columnOptions';

interface Props {
  value: string;
  onChange: (format: string) => void;
}

const SHORT_LIST = [
  ...COMMON_DATE_FORMAT_OPTIONS,
  { value: MORE_DATE_FORMATS, label: 'More formats…' },
];
const WHOLE_LIST = [...COMMON_DATE_FORMAT_OPTIONS, ...FURTHER_DATE_FORMAT_OPTIONS];

/**
 * The statement's date notation: the four of the settings, and the rarer ones once a file uses
 * one or the user asks for them ("More formats…" opens them in place).
 */
export function DateFormatSelect({ value, onChange }: Props) {
  const [whole, setWhole] = useState(() => isFurtherDateFormat(value));
  const [open, setOpen] = useState(false);
  // Choosing "More formats…" closes the list like any choice; it opens again, longer.
  const keepOpen = useRef(false);
  const showWhole = whole || isFurtherDateFormat(value);
  return (
    <Field label="Date format">
      <SelectInput
        value={value}
        options={showWhole ? WHOLE_LIST : SHORT_LIST}
        open={open}
        onOpenChange={(next) => {
          setOpen(next || keepOpen.current);
          keepOpen.current = false;
        }}
        onValueChange={(next) => {
          if (next === MORE_DATE_FORMATS) {
            setWhole(true);
            keepOpen.current = true;
            setOpen(true);
            return;
          }
          onChange(next);
        }}
      />
    </Field>
  );
}
