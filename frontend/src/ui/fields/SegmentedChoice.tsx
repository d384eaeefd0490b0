import { useFieldGroupIds } from './fieldContext';

interface Props<T extends string> {
  value: T;
  onValueChange: (value: T) => void;
  options: readonly { value: T; label: string }[];
}

/** A few exclusive choices side by side, read as a radio group named by its field. */
export function SegmentedChoice<T extends string>({ value, onValueChange, options }: Props<T>) {
  return (
    <div role="radiogroup" className="segmented" {...useFieldGroupIds()}>
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          role="radio"
          aria-checked={option.value === value}
          className="segmented__option"
          onClick={() => {
            onValueChange(option.value);
          }}
        >
          {option.label}
        </button>
      ))}
    </div>
  );
}
