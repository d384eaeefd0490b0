import { useState } from 'react';
import { amountForEditing, amountPlaceholder, filterAmountTyping } from '../../format/amountInput';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { budgetToSend } from './budgetRows';

interface Props {
  /** The category's name, which names the field. */
  name: string;
  budget: number;
  decimals: number;
  onSave: (amount: number) => void;
}

/**
 * A category's budget typed in place: saved when the field is left or on Enter, and only when
 * the text reads as an amount other than the stored one.
 */
export function BudgetInput({ name, budget, decimals, onSave }: Props) {
  const { numberFormat } = useDisplayFormats();
  const [text, setText] = useState(() => amountForEditing(budget, numberFormat, decimals));
  return (
    <input
      type="text"
      inputMode="decimal"
      className="input input--amount budget-input"
      aria-label={`Budget for ${name}`}
      autoComplete="off"
      placeholder={amountPlaceholder(numberFormat, decimals)}
      value={text}
      onChange={(event) => {
        setText(filterAmountTyping(event.target.value, numberFormat, decimals, false));
      }}
      onKeyDown={(event) => {
        if (event.key === 'Enter') event.currentTarget.blur();
      }}
      onBlur={() => {
        const amount = budgetToSend(text, numberFormat, budget, decimals);
        if (amount !== null) {
          setText(amountForEditing(amount, numberFormat, decimals));
          onSave(amount);
        }
      }}
    />
  );
}
