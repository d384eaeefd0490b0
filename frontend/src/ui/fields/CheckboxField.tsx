import { useId } from 'react';
import './fields.css';

interface Props {
  label: string;
  /** A line under the label saying what ticking it means. */
  hint?: string;
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
}

/** A check box with its label beside it and an optional hint beneath. */
export function CheckboxField({ label, hint, checked, onCheckedChange }: Props) {
  const id = useId();
  return (
    <div className="checkbox-field">
      <input
        id={id}
        type="checkbox"
        className="checkbox-field__box"
        checked={checked}
        aria-describedby={hint ? `${id}-hint` : undefined}
        onChange={(event) => {
          onCheckedChange(event.target.checked);
        }}
      />
      <label htmlFor={id} className="field__label">
        {label}
      </label>
      {hint && (
        <p id={`${id}-hint`} className="field__hint checkbox-field__hint">
          {hint}
        </p>
      )}
    </div>
  );
}
