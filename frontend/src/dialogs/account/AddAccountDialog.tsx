import { useState } from 'react';
import { api } from '../../api/api';
import { isLiability } from '../../format/accountTypes';
import { currencyDecimals } from '../../format/currencies';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { useWrite } from '../../query/useWrite';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { AmountInput } from '../../ui/fields/AmountInput';
import { CurrencyInput } from '../../ui/fields/CurrencyInput';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { TextInput } from '../../ui/fields/TextInput';
import { useAmountField } from '../../ui/fields/useAmountField';
import { AccountTypeIcon } from '../../ui/icons/AccountTypeIcon';
import {
  currenciesFor,
  currencyAfterTypeChange,
  startingBalanceToStore,
  TYPE_CHOICES,
} from './accountRules';

const TYPE_OPTIONS = TYPE_CHOICES.map((type) => ({
  ...type,
  icon: <AccountTypeIcon type={type.value} />,
}));

export function AddAccountDialog({ onClose }: { onClose: () => void }) {
  const profile = useActiveProfile();
  const base = profile?.base_currency ?? 'usd';
  const [name, setName] = useState('');
  const [type, setType] = useState('checking');
  const [currency, setCurrency] = useState(base);
  const amount = useAmountField(null, currencyDecimals(currency));
  const create = useWrite(api.Accounts.Create);
  const liability = isLiability(type);

  function save() {
    if (!profile || amount.value === null) return;
    create.mutate(
      {
        profile_id: profile.id,
        name: name.trim(),
        type,
        currency,
        starting_balance: startingBalanceToStore(type, amount.value),
      },
      { onSuccess: onClose },
    );
  }

  return (
    <DialogShell
      title="Add account"
      description="Track a bank account, credit card, or other liquid balance."
      primaryLabel="Add account"
      onPrimary={save}
      invalid={name.trim() === '' || !profile || amount.value === null}
      busy={create.isPending}
      onClose={onClose}
    >
      <Field label="Account name">
        <TextInput value={name} onValueChange={setName} />
      </Field>
      <div className="field-row">
        <Field label="Type">
          <SelectInput
            value={type}
            options={TYPE_OPTIONS}
            onValueChange={(next) => {
              const nextCurrency = currencyAfterTypeChange(next, currency, base);
              setType(next);
              setCurrency(nextCurrency);
              amount.conform(currencyDecimals(nextCurrency), !isLiability(next));
            }}
          />
        </Field>
        <Field label="Currency">
          <CurrencyInput
            value={currency}
            codes={currenciesFor(type)}
            onValueChange={(next) => {
              setCurrency(next);
              amount.conform(currencyDecimals(next), !liability);
            }}
          />
        </Field>
      </div>
      <Field
        label={liability ? 'Amount owed' : 'Starting value'}
        hint={
          liability
            ? 'How much you currently owe on this account.'
            : 'Balance at the moment you start tracking.'
        }
      >
        <AmountInput
          text={amount.text}
          onTextChange={amount.setText}
          decimals={currencyDecimals(currency)}
          allowNegative={!liability}
        />
      </Field>
    </DialogShell>
  );
}
