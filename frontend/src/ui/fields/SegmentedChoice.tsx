import type { KeyboardEvent } from 'react';
import { useFieldGroupIds } from './fieldContext';

interface Props<T extends string> {
  value: T;
  onValueChange: (value: T) => void;
  options: readonly { value: T; label: string }[];
}

const STEPS: Record<string, number> = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 };

/**
 * A few exclusive choices side by side, read as a radio group named by its field. Like a radio
 * group it is one stop for Tab (the chosen option), and the arrow keys change the choice.
 */
export function SegmentedChoice<T extends string>({ value, onValueChange, options }: Props<T>) {
  const chosen = Math.max(
    0,
    options.findIndex((option) => option.value === value),
  );
  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    const step = STEPS[event.key];
    if (step === undefined) return;
    // From the focused option, which moves at once, not the chosen one, which a quick second
    // key finds not yet drawn.
    const buttons = [...event.currentTarget.querySelectorAll<HTMLButtonElement>('[role="radio"]')];
    const from = buttons.indexOf(event.target as HTMLButtonElement);
    const next = ((from < 0 ? chosen : from) + step + options.length) % options.length;
    const option = options[next];
    if (!option) return;
    event.preventDefault();
    onValueChange(option.value);
    buttons[next]?.focus();
  }
  return (
    <div role="radiogroup" className="segmented" onKeyDown={onKeyDown} {...useFieldGroupIds()}>
      {options.map((option, index) => (
        <button
          key={option.value}
          type="button"
          role="radio"
          aria-checked={option.value === value}
          tabIndex={index === chosen ? 0 : -1}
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
