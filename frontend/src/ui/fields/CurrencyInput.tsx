import { useMemo } from 'react';
import { currencyDisplayName } from '../../format/currencyNames';
import { Combobox } from '../pickers/Combobox';
import type { PickerOption } from '../pickers/filterOptions';

interface Props {
  /** Lower-case code, as stored. */
  value: string;
  onValueChange: (code: string) => void;
  /** The codes offered, lower case. */
  codes: readonly string[];
  disabled?: boolean;
}

function currencyOption(code: string): PickerOption {
  const upper = code.toUpperCase();
  const name = currencyDisplayName(code);
  return {
    value: code,
    label: name === upper ? upper : `${upper} · ${name}`,
    search: `${upper} ${name}`,
  };
}

/** A currency from a long list, found by its code or its name. */
export function CurrencyInput({ value, onValueChange, codes, disabled }: Props) {
  const options = useMemo(() => codes.map(currencyOption), [codes]);
  return (
    <Combobox
      value={value}
      onValueChange={onValueChange}
      options={options}
      placeholder="Choose currency"
      searchPlaceholder="Search currency…"
      emptyText="No currency found."
      disabled={disabled}
    />
  );
}
