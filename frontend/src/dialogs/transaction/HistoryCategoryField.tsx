import { api } from '../../api/api';
import type { Category } from '../../api/records';
import { Field } from '../../ui/fields/Field';
import { CategoryPicker } from '../../ui/pickers/CategoryPicker';
import { SuggestButton } from '../../ui/pickers/SuggestButton';

interface Props {
  categories: readonly Category[];
  value: string | null;
  onValueChange: (id: string | null) => void;
  profileId: string;
  /** The suggestion reads this party's history; blank, it cannot suggest. */
  party: string;
  description: string;
  /** The suggestion button's tooltip while the party is blank. */
  noPartyLabel: string;
}

/** "Category", with a button that proposes one from the party's earlier transactions. */
export function HistoryCategoryField({
  categories,
  value,
  onValueChange,
  profileId,
  party,
  description,
  noPartyLabel,
}: Props) {
  const blank = party.trim() === '';
  return (
    <Field label="Category">
      <CategoryPicker
        categories={categories}
        value={value}
        onValueChange={onValueChange}
        suggestion={
          <SuggestButton
            label={blank ? noPartyLabel : 'Suggest category from history'}
            disabled={blank}
            suggest={() => api.Transactions.SuggestCategory(profileId, party.trim(), description)}
            onSuggest={onValueChange}
          />
        }
      />
    </Field>
  );
}
