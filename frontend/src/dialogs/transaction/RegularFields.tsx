import type { Account, Category } from '../../api/records';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { accountOptions } from './accountOptions';
import { HistoryCategoryField } from './HistoryCategoryField';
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
  return (
    <>
      <Field
        label="Account"
        hint={
          accounts.length === 0
            ? 'This profile has no accounts yet: add one with + beside Accounts in the sidebar.'
            : undefined
        }
      >
        <SelectInput
          value={form.accountId}
          onValueChange={(accountId) => {
            change({ accountId });
          }}
          options={accountOptions(accounts)}
        />
      </Field>
      <HistoryCategoryField
        categories={categories}
        value={form.categoryId}
        onValueChange={(categoryId) => {
          change({ categoryId });
        }}
        profileId={profileId}
        party={form.party}
        description={form.description}
        noPartyLabel={`Add a ${role} to suggest a category from history`}
      />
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
