import { forwardRef, type InputHTMLAttributes } from 'react';
import { useFieldIds } from './fieldContext';

interface Props extends Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange'> {
  value: string;
  onValueChange: (value: string) => void;
}

export const TextInput = forwardRef<HTMLInputElement, Props>(function TextInput(
  { value, onValueChange, className, ...rest },
  ref,
) {
  return (
    <input
      ref={ref}
      type="text"
      className={className ? `input ${className}` : 'input'}
      autoComplete="off"
      spellCheck={false}
      {...useFieldIds()}
      {...rest}
      value={value}
      onChange={(event) => {
        onValueChange(event.target.value);
      }}
    />
  );
});
