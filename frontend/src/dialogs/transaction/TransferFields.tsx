import type { ReactNode } from 'react';
import type { Account, Category } from '../../api/records';
import { api } from '../../api/api';
import { currencyDecimals } from '../../format/currencies';
import { AmountInput } from '../../ui/fields/AmountInput';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { CategoryPicker } from '../../ui/pickers/CategoryPicker';
import { SuggestButton } from '../../ui/pickers/SuggestButton';
import { accountOptions } from './accountOptions';
import { otherAccount, type TransactionForm } from './transactionForm';

interface Props {
  form: TransactionForm;
  change: (patch: Partial<TransactionForm>) => void;
  /** The destination amount as shown: typed, stored or proposed from the rates. */
  toAmountText: string;
  onToAmountText: (text: string) => void;
  /** The date and the amount sent, shown before the amount that arrives. */
  sourceAmount: ReactNode;
  profileId: string;
  accounts: readonly Account[];
  categories: readonly Category[];
}

/** The two accounts of a transfer, the amounts sent and arriving, and an optional category. */
export function TransferFields({
  form,
  change,
  toAmountText,
  onToAmountText,
  sourceAmount,
  profileId,
  accounts,
  categories,
}: Props) {
  const from = accounts.find((account) => account.id === form.accountId);
  const to = accounts.find((account) => account.id === form.toAccountId);
  const crossCurrency = from !== undefined && to !== undefined && from.currency !== to.currency;
  return (
    <>
      <div className="field-row">
        <Field label="From account">
          <SelectInput
            value={form.accountId}
            onValueChange={(accountId) => {
              change({
                accountId,
                ...(accountId === form.toAccountId
                  ? { toAccountId: otherAccount(accounts, accountId) }
                  : {}),
              });
            }}
            options={accountOptions(accounts)}
          />
        </Field>
        <Field
          label="To account"
          hint={crossCurrency ? "Cross-currency — converted at today's FX rate." : undefined}
        >
          <SelectInput
            value={form.toAccountId}
            onValueChange={(toAccountId) => {
              change({ toAccountId });
            }}
            options={accountOptions(accounts.filter((account) => account.id !== form.accountId))}
          />
        </Field>
      </div>
      {sourceAmount}
      <Field
        label="Amount in destination currency"
        hint={crossCurrency ? 'Converted at the latest FX rate. Adjust if needed.' : undefined}
      >
        <AmountInput
          text={toAmountText}
          onTextChange={onToAmountText}
          decimals={currencyDecimals(to?.currency ?? 'usd')}
        />
      </Field>
      <Field label="Category" optional hint="Counts the sent amount as spending in this category.">
        <CategoryPicker
          categories={categories}
          value={form.categoryId}
          onValueChange={(categoryId) => {
            change({ categoryId });
          }}
          suggestion={
            <SuggestButton
              label="Suggest category from past transfers"
              suggest={() =>
                api.Transactions.SuggestTransferCategory(
                  profileId,
                  form.accountId,
                  form.toAccountId,
                  form.description,
                )
              }
              onSuggest={(categoryId) => {
                change({ categoryId });
              }}
            />
          }
        />
      </Field>
    </>
  );
}
