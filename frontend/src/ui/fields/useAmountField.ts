import { useState } from 'react';
import { amountForEditing, filterAmountTyping, parseAmount } from '../../format/amountInput';
import { useDisplayFormats } from '../../format/useDisplayFormats';

/** The state of one amount field: its text, and the amount it reads as (null: not a number). */
export function useAmountField(initial: number | null, decimals: number) {
  const { numberFormat } = useDisplayFormats();
  const [text, setText] = useState(() =>
    initial === null ? '' : amountForEditing(initial, numberFormat, decimals),
  );
  return {
    text,
    setText,
    value: parseAmount(text, numberFormat, decimals),
    /** After the field's rules changed (another currency, no negatives): drops what they forbid. */
    conform: (nextDecimals: number, allowNegative: boolean) => {
      setText((current) => filterAmountTyping(current, numberFormat, nextDecimals, allowNegative));
    },
  };
}
