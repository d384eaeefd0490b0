import { useId, type ReactNode } from 'react';
import './fields.css';
import { FieldContext } from './fieldContext';

interface Props {
  label: string;
  /** Adds "(optional)" after the label. */
  optional?: boolean;
  /** A line under the control: what the field means, or a computed note. */
  hint?: ReactNode;
  /** The control is a group (swatches, radio buttons) that takes its name from the label. */
  group?: boolean;
  children: ReactNode;
}

/** A labelled control with an optional hint; the control inside takes its ids from here. */
export function Field({ label, optional = false, hint, group = false, children }: Props) {
  const id = useId();
  const hintId = `${id}-hint`;
  const labelId = `${id}-label`;
  const hasHint = hint !== undefined && hint !== null && hint !== '';
  return (
    <div className="field">
      {group ? (
        <span className="field__label" id={labelId}>
          {label}
        </span>
      ) : (
        <label className="field__label" htmlFor={id} id={labelId}>
          {label}
          {optional && <span className="field__optional"> (optional)</span>}
        </label>
      )}
      <FieldContext.Provider value={{ id, labelId, describedBy: hasHint ? hintId : undefined }}>
        {children}
      </FieldContext.Provider>
      {hasHint && (
        <p id={hintId} className="field__hint">
          {hint}
        </p>
      )}
    </div>
  );
}
