import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { Account } from '../../api/records';
import { currencyDecimals } from '../../format/currencies';
import { today } from '../../format/dates';
import { useMoney } from '../../format/useMoney';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { accountsQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { AmountInput } from '../../ui/fields/AmountInput';
import { DateInput } from '../../ui/fields/DateInput';
import { Field } from '../../ui/fields/Field';
import { TextInput } from '../../ui/fields/TextInput';
import { useAmountField } from '../../ui/fields/useAmountField';

interface Props {
  account: Account;
  onClose: () => void;
}

/** Sets an account's balance as of a date; the backend records the difference. */
export function AdjustBalanceDialog({ account: given, onClose }: Props) {
  const profileId = useActiveProfileId();
  const { data: accounts } = useQuery(accountsQuery(profileId));
  // The latest balance, when the list has been read again since the dialog opened.
  const account = accounts?.find((a) => a.id === given.id) ?? given;
  const money = useMoney();
  const decimals = currencyDecimals(account.currency);
  const [date, setDate] = useState(today);
  const total = useAmountField(null, decimals);
  const [note, setNote] = useState('');
  const adjust = useWrite(api.Transactions.CreateBalanceAdjustment);
  const difference = total.value === null ? 0 : total.value - account.balance;

  return (
    <DialogShell
      title="Adjust balance"
      description={`Set the current balance of ${account.name}. The difference vs the running balance is recorded as an adjustment and excluded from spending.`}
      primaryLabel="Save adjustment"
      invalid={total.value === null || date === ''}
      busy={adjust.isPending}
      onPrimary={() => {
        if (total.value === null) return;
        adjust.mutate(
          {
            profile_id: profileId,
            account_id: account.id,
            date,
            new_balance: total.value,
            description: note.trim(),
          },
          { onSuccess: onClose },
        );
      }}
      onClose={onClose}
    >
      <div className="field-row">
        <Field label="As of">
          <DateInput value={date} onValueChange={setDate} />
        </Field>
        <Field
          label={`New total (${account.currency.toUpperCase()})`}
          hint={
            difference === 0
              ? undefined
              : `${difference > 0 ? '+' : '\u2212'}${money(Math.abs(difference), account.currency)}${difference > 0 ? ' increase' : ' decrease'}`
          }
        >
          <AmountInput
            text={total.text}
            onTextChange={total.setText}
            decimals={decimals}
            allowNegative
          />
        </Field>
      </div>
      <Field label="Note" optional>
        <TextInput value={note} onValueChange={setNote} />
      </Field>
    </DialogShell>
  );
}
