import { CADENCES, recurrenceHelp, type Cadence } from '../../format/recurrence';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { intervalOf, intervalTyping } from './plannedExpenseForm';

interface Props {
  cadence: Cadence;
  intervalText: string;
  onChange: (patch: { cadence?: Cadence; intervalText?: string }) => void;
}

/** "Every N days/weeks/months/years": the number takes digits only and is at least 1. */
export function RecurrenceField({ cadence, intervalText, onChange }: Props) {
  const interval = intervalOf(intervalText);
  const plural = intervalText !== '1';
  const units = CADENCES.map((info) => {
    const unit = plural ? info.units : info.unit;
    return { value: info.value, label: unit.charAt(0).toUpperCase() + unit.slice(1) };
  });
  return (
    <Field label="Recurrence" group hint={recurrenceHelp(cadence, interval)}>
      <div className="recurrence">
        <span>Every</span>
        <input
          type="text"
          inputMode="numeric"
          className="input recurrence__interval"
          aria-label="Every"
          autoComplete="off"
          value={intervalText}
          onChange={(event) => {
            onChange({ intervalText: intervalTyping(event.target.value) });
          }}
          onBlur={() => {
            onChange({ intervalText: String(interval) });
          }}
        />
        <SelectInput
          ariaLabel="Unit"
          value={cadence}
          onValueChange={(value) => {
            onChange({ cadence: value as Cadence });
          }}
          options={units}
        />
      </div>
    </Field>
  );
}
