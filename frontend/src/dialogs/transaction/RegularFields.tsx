import type { Account, Category } from '../../api/records';
import { api } from '../../api/api';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { CategoryPicker } from '../../ui/pickers/CategoryPicker';
import { SuggestButton } from '../../ui/pickers/SuggestButton';
import { accountOptions } from './accountOptions';
import { PartyInput } from './PartyInput';
import type { TransactionForm } from './transactionForm';

interface Props {
  form: TransactionForm;
  change: (patch: Partial<TransactionForm>) => void;
  profileId: string;
  accounts: readonly Account[];
  categories: readonly Category[];
}

/** An expense's or income's account, category (with a suggestion from history) and party. */
export function RegularFields({ form, change, profileId, accounts, categories }: Props) {
  const expense = form.kind === 'expense';
  const role = expense ? 'recipient' : 'sender';
  const party = form.party.trim();
  return (
    <>
      <Field label="Account">
        <SelectInput
          value={form.accountId}
          onValueChange={(accountId) => {
            change({ accountId });
          }}
          options={accountOptions(accounts)}
        />
      </Field>
      <Field label="Category">
        <CategoryPicker
          categories={categories}
          value={form.categoryId}
          onValueChange={(categoryId) => {
            change({ categoryId });
          }}
          suggestion={
            <SuggestButton
              label={
                party === ''
                  ? `Add a ${role} to suggest a category from history`
                  : 'Suggest category from history'
              }
              disabled={party === ''}
              suggest={() => api.Transactions.SuggestCategory(profileId, party, form.description)}
              onSuggest={(categoryId) => {
                change({ categoryId });
              }}
            />
          }
        />
      </Field>
      <Field
        label={expense ? 'Recipient' : 'Sender'}
        optional
        hint={
          expense
            ? 'Who you paid. Used to auto-categorize future expenses to this recipient.'
            : 'Who paid you. Used to auto-categorize future income from this sender.'
        }
      >
        <PartyInput
          profileId={profileId}
          value={form.party}
          onValueChange={(value) => {
            change({ party: value });
          }}
        />
      </Field>
    </>
  );
}
