import { useFieldIds } from './fieldContext';

/** A value the dialog shows but does not let change, in the shape of a field. */
export function ReadOnlyValue({ value }: { value: string }) {
  return (
    <input
      type="text"
      className="input input--read-only"
      readOnly
      value={value}
      {...useFieldIds()}
    />
  );
}
