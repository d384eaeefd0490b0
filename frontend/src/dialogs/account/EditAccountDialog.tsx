import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { Account } from '../../api/records';
import { accountTypeLabel, isLiability } from '../../format/accountTypes';
import { currencyDecimals } from '../../format/currencies';
import { frameStore } from '../../frame/frameStore';
import { forgetAccount } from '../../query/forgetAccount';
import { useWrite } from '../../query/useWrite';
import { DeleteButton } from '../../ui/dialog/DeleteButton';
import { DeleteConfirmation } from '../../ui/dialog/DeleteConfirmation';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { AmountInput } from '../../ui/fields/AmountInput';
import { Field } from '../../ui/fields/Field';
import { ReadOnlyValue } from '../../ui/fields/ReadOnlyValue';
import { TextInput } from '../../ui/fields/TextInput';
import { useAmountField } from '../../ui/fields/useAmountField';
import { startingBalanceToShow, startingBalanceToStore } from './accountRules';

/**
 * Leaves the account's screen if it is shown, and lets the page draw that before going on: the
 * screen's reads then have nothing left on screen to be read again for.
 */
async function leaveAccountScreen(accountId: string): Promise<void> {
  const { view } = frameStore.get();
  if (view.kind !== 'account' || view.id !== accountId) return;
  frameStore.setView({ kind: 'dashboard' });
  await new Promise((resolve) => setTimeout(resolve, 0));
}

interface Props {
  account: Account;
  onClose: () => void;
}

/** Name and starting balance of an account; its type and currency stay as created. */
export function EditAccountDialog({ account, onClose }: Props) {
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [name, setName] = useState(account.name);
  const decimals = currencyDecimals(account.currency);
  const amount = useAmountField(
    startingBalanceToShow(account.type, account.starting_balance),
    decimals,
  );
  const update = useWrite(api.Accounts.Update);
  const setArchived = useWrite((archived: boolean) =>
    api.Accounts.SetArchived(account.id, archived),
  );
  const client = useQueryClient();
  const remove = useWrite(async () => {
    // Its screen goes before the deletion's change is applied, so nothing reads the account again.
    await leaveAccountScreen(account.id);
    await api.Accounts.Delete(account.id);
    forgetAccount(client, account.id);
  });
  const busy = update.isPending || setArchived.isPending || remove.isPending;
  const liability = isLiability(account.type);
  const typeLabel = accountTypeLabel(account.type);

  if (confirmingDelete) {
    return (
      <DeleteConfirmation
        title="Delete account?"
        sentence={`Permanently delete ${account.name} and all of its transactions. This cannot be undone.`}
        items={[
          `The ${typeLabel.toLowerCase()} account "${account.name}"`,
          'All transactions recorded against it',
          'Its CSV import configuration, if any',
        ]}
        busy={busy}
        onDelete={() => {
          remove.mutate(undefined, { onSuccess: onClose });
        }}
        onBack={() => {
          setConfirmingDelete(false);
        }}
        onClose={onClose}
      />
    );
  }

  return (
    <DialogShell
      title="Edit account"
      description="Update the account's name or starting balance. Type and currency are fixed once an account is created."
      primaryLabel="Save changes"
      onPrimary={() => {
        if (amount.value === null) return;
        update.mutate(
          {
            id: account.id,
            name: name.trim(),
            type: account.type,
            currency: account.currency,
            starting_balance: startingBalanceToStore(account.type, amount.value),
          },
          { onSuccess: onClose },
        );
      }}
      invalid={name.trim() === '' || amount.value === null}
      busy={busy}
      onClose={onClose}
      extraActions={
        <>
          <DeleteButton
            onClick={() => {
              setConfirmingDelete(true);
            }}
          />
          <button
            type="button"
            className="button button--quiet"
            onClick={() => {
              setArchived.mutate(!account.archived, { onSuccess: onClose });
            }}
          >
            {account.archived ? 'Unarchive' : 'Archive'}
          </button>
        </>
      }
    >
      <Field label="Account name">
        <TextInput value={name} onValueChange={setName} />
      </Field>
      <Field
        label={liability ? 'Amount owed' : 'Starting balance'}
        hint={
          liability
            ? 'How much you currently owe on this account.'
            : 'Balance at the moment you began tracking.'
        }
      >
        <AmountInput
          text={amount.text}
          onTextChange={amount.setText}
          decimals={decimals}
          allowNegative={!liability}
        />
      </Field>
      <div className="field-row">
        <Field label="Type">
          <ReadOnlyValue value={typeLabel} />
        </Field>
        <Field label="Currency">
          <ReadOnlyValue value={account.currency.toUpperCase()} />
        </Field>
      </div>
    </DialogShell>
  );
}
