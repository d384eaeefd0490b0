import { X } from 'lucide-react';
import type { Category } from '../../api/records';
import { AmountInput } from '../../ui/fields/AmountInput';
import { Field } from '../../ui/fields/Field';
import { TextInput } from '../../ui/fields/TextInput';
import { IconButton } from '../../ui/IconButton';
import { HistoryCategoryField } from '../transaction/HistoryCategoryField';
import { PART_DECIMALS, type SplitPart } from './splitRules';

interface Props {
  part: SplitPart;
  number: number;
  change: (patch: Partial<SplitPart>) => void;
  /** Absent while the split has only two parts. */
  onRemove?: () => void;
  /** The shown remainder, when there is one: left to add, or (over) to take off. */
  remainder: { figure: string; over: boolean } | null;
  onAddRemainder: () => void;
  categories: readonly Category[];
  profileId: string;
  /** The split transaction's party and its sign, for the suggestion. */
  party: string;
  income: boolean;
}

/** One part of a split: amount, description and category, with its remainder shortcut. */
export function SplitPartRow({
  part,
  number,
  change,
  onRemove,
  remainder,
  onAddRemainder,
  categories,
  profileId,
  party,
  income,
}: Props) {
  return (
    <fieldset className="split-part" aria-label={`Split part ${number}`}>
      <div className="split-part__line">
        <Field label="Amount">
          <AmountInput
            text={part.amountText}
            onTextChange={(amountText) => {
              change({ amountText });
            }}
            decimals={PART_DECIMALS}
            allowNegative
          />
        </Field>
        {remainder !== null && (
          <button
            type="button"
            className="button button--quiet split-part__remainder"
            aria-label={
              remainder.over
                ? `Take the extra ${remainder.figure} off this part`
                : `Add the remaining ${remainder.figure} to this part`
            }
            onClick={onAddRemainder}
          >
            {remainder.over ? '−' : '+'}
            {remainder.figure}
          </button>
        )}
        {onRemove && (
          <IconButton label={`Remove split part ${number}`} onClick={onRemove}>
            <X size={15} aria-hidden="true" />
          </IconButton>
        )}
      </div>
      <Field label="Description">
        <TextInput
          value={part.description}
          onValueChange={(description) => {
            change({ description });
          }}
        />
      </Field>
      <HistoryCategoryField
        categories={categories}
        value={part.categoryId}
        onValueChange={(categoryId) => {
          change({ categoryId });
        }}
        profileId={profileId}
        party={party}
        description={part.description}
        noPartyLabel={`No ${income ? 'sender' : 'recipient'} on this transaction to suggest from`}
      />
    </fieldset>
  );
}
