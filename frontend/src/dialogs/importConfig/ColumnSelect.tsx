import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { COLUMN_OPTIONS, NONE, OPTIONAL_COLUMN_OPTIONS, optionalColumn } from './columnOptions';

interface Props {
  label: string;
  hint: string;
  value: number | null;
  /** Offers "—" for a field the file may not have. */
  optional?: boolean;
  onChange: (column: number | null) => void;
}

/** Which column of the file a field is read from. */
export function ColumnSelect({ label, hint, value, optional = false, onChange }: Props) {
  return (
    <Field label={label} hint={hint} optional={optional}>
      <SelectInput
        value={value === null ? NONE : String(value)}
        options={optional ? OPTIONAL_COLUMN_OPTIONS : COLUMN_OPTIONS}
        onValueChange={(next) => {
          onChange(optionalColumn(next));
        }}
      />
    </Field>
  );
}
