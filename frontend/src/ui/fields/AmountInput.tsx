import { forwardRef } from 'react';
import {
  amountForEditing,
  amountPlaceholder,
  filterAmountTyping,
  parseAmount,
} from '../../format/amountInput';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useFieldIds } from './fieldContext';

interface Props {
  /** The typed text; the dialog reads the amount with `parseAmount`. */
  text: string;
  onTextChange: (text: string) => void;
  /** At most this many decimals can be typed (those of the currency). */
  decimals: number;
  allowNegative?: boolean;
  disabled?: boolean;
}

/**
 * An amount typed in the user's number format. Every keystroke is cleaned (digits, one decimal
 * mark, grouping, a leading minus where allowed); on leaving the field a readable amount is
 * written back without grouping or trailing zeros, the other convention's mark settled (12,5
 * under 1,234.56 becomes 12.5).
 */
export const AmountInput = forwardRef<HTMLInputElement, Props>(function AmountInput(
  { text, onTextChange, decimals, allowNegative = false, disabled },
  ref,
) {
  const { numberFormat } = useDisplayFormats();
  return (
    <input
      ref={ref}
      type="text"
      inputMode="decimal"
      className="input input--amount"
      autoComplete="off"
      placeholder={amountPlaceholder(numberFormat, decimals)}
      disabled={disabled}
      {...useFieldIds()}
      value={text}
      onChange={(event) => {
        onTextChange(filterAmountTyping(event.target.value, numberFormat, decimals, allowNegative));
      }}
      onBlur={() => {
        const value = parseAmount(text, numberFormat, decimals);
        if (value !== null) onTextChange(amountForEditing(value, numberFormat, decimals));
      }}
    />
  );
});
