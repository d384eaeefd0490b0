import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { api } from '../../api/api';
import type { Account, Category, RateMap, TransactionWithMeta } from '../../api/records';
import { parseAmount } from '../../format/amountInput';
import { currencyDecimals } from '../../format/currencies';
import { today } from '../../format/dates';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { frameStore } from '../../frame/frameStore';
import { sortByName } from '../../frame/sidebar/sortByName';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { accountsQuery, categoriesQuery, fxRatesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import { DeleteButton } from '../../ui/dialog/DeleteButton';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { formChanged } from '../../ui/dialog/formChanged';
import { AmountInput } from '../../ui/fields/AmountInput';
import { DateInput } from '../../ui/fields/DateInput';
import { Field } from '../../ui/fields/Field';
import { SegmentedChoice } from '../../ui/fields/SegmentedChoice';
import { TextInput } from '../../ui/fields/TextInput';
import { deletionSentence } from './deletionSentence';
import { RegularFields } from './RegularFields';
import { savePlan, type SavePlan } from './savePlan';
import {
  destinationPrefill,
  initialForm,
  isTransferLeg,
  plannedPrefill,
  regularValues,
  subtitle,
  transferValues,
  type TransactionForm,
  type TransactionKind,
} from './transactionForm';
import { TransferFields } from './TransferFields';

interface Props {
  /** The transaction to edit; a new one without. */
  transaction?: TransactionWithMeta;
  /** The account a new transaction is entered from. */
  accountId?: string;
  /** A new transaction starts as a transfer. */
  transfer?: boolean;
  onClose: () => void;
}

const KINDS: readonly { value: TransactionKind; label: string }[] = [
  { value: 'expense', label: 'Expense' },
  { value: 'income', label: 'Income' },
  { value: 'transfer', label: 'Transfer' },
];

/** A new transaction, or an existing one's fields, kind, transfer or deletion. */
export function TransactionDialog({ transaction, accountId, transfer, onClose }: Props) {
  const profileId = useActiveProfileId();
  const accounts = useQuery(accountsQuery(profileId));
  const categories = useQuery(categoriesQuery(profileId));
  const { data: rates } = useQuery(fxRatesQuery);
  const sorted = useMemo(() => sortByName(accounts.data ?? []), [accounts.data]);
  // The form starts from the account list, so it waits for it.
  if (!accounts.data) return null;
  return (
    <TransactionEditor
      tx={transaction}
      accountId={accountId}
      transfer={transfer}
      profileId={profileId}
      accounts={sorted}
      categories={categories.data ?? []}
      rates={rates}
      onClose={onClose}
    />
  );
}

interface EditorProps {
  tx?: TransactionWithMeta;
  accountId?: string;
  transfer?: boolean;
  profileId: string;
  accounts: readonly Account[];
  categories: readonly Category[];
  rates: RateMap | undefined;
  onClose: () => void;
}

type Confirming = 'delete' | 'unlink' | null;

function sendPlan(plan: SavePlan, dropCounterpart: boolean): Promise<unknown> {
  switch (plan.op) {
    case 'create':
      return api.Transactions.Create(plan.input);
    case 'createTransfer':
      return api.Transactions.CreateTransfer(plan.input);
    case 'updateTransfer':
      return api.Transactions.UpdateTransfer(plan.input);
    case 'convertToTransfer':
      return api.Transactions.ConvertToTransfer(plan.input);
    case 'convertToRegular':
      return api.Transactions.ConvertTransferToRegular({
        ...plan.input,
        drop_counterpart: dropCounterpart,
      });
    case 'update':
      return api.Transactions.Update(plan.input);
  }
}

function TransactionEditor({
  tx,
  accountId,
  transfer: startAsTransfer,
  profileId,
  accounts,
  categories,
  rates,
  onClose,
}: EditorProps) {
  const { numberFormat: format } = useDisplayFormats();
  const [start] = useState(() =>
    initialForm({
      tx,
      accountId,
      transfer: startAsTransfer,
      accounts,
      today: today(),
      format,
    }),
  );
  const [form, setForm] = useState(start);
  // A new transfer's destination amount follows the source amount until it is typed into.
  const [toAmountTyped, setToAmountTyped] = useState(tx !== undefined && isTransferLeg(tx));
  const [confirming, setConfirming] = useState<Confirming>(null);
  const save = useWrite(({ plan, drop }: { plan: SavePlan; drop: boolean }) =>
    sendPlan(plan, drop),
  );
  const remove = useWrite((id: string) => api.Transactions.Delete(id));
  const busy = save.isPending || remove.isPending;

  const change = (patch: Partial<TransactionForm>) => {
    setForm((current) => ({ ...current, ...patch }));
  };
  const currencyOf = (id: string) => accounts.find((account) => account.id === id)?.currency;
  const fromCurrency = currencyOf(form.accountId) ?? 'usd';
  const toCurrency = currencyOf(form.toAccountId) ?? 'usd';
  const amount = parseAmount(form.amountText, format, currencyDecimals(fromCurrency));
  const toAmountText = toAmountTyped
    ? form.toAmountText
    : destinationPrefill(amount, fromCurrency, toCurrency, rates, format);
  const toAmount = parseAmount(toAmountText, format, currencyDecimals(toCurrency));
  const transfer = form.kind === 'transfer';
  const splitPart = tx?.parent_transaction_id != null;
  // An empty date is one the field could not read; it says so under itself.
  const valid =
    amount !== null &&
    (!transfer || toAmount !== null) &&
    form.accountId !== '' &&
    form.date !== '';

  function changeKind(kind: TransactionKind) {
    if (tx && isTransferLeg(tx) && (kind === 'transfer') !== transfer) {
      // A transfer leg switched back restores the transfer; switched away, the leg itself.
      change({
        kind,
        ...(kind === 'transfer'
          ? transferValues(tx, accounts, format)
          : regularValues(tx, accounts, format)),
      });
      return;
    }
    change({ kind });
  }

  const plan = () =>
    savePlan({ form, amount: amount ?? 0, toAmount: toAmount ?? 0, profileId, tx });
  function submit(drop = false) {
    save.mutate({ plan: plan(), drop }, { onSuccess: onClose });
  }

  if (tx && confirming === 'delete') {
    return (
      <ConfirmDialog
        title="Delete transaction?"
        description={deletionSentence(tx, currencyOf(tx.account_id) ?? 'usd', format)}
        confirmLabel="Delete"
        destructive
        busy={busy}
        onConfirm={() => {
          remove.mutate(tx.id, { onSuccess: onClose });
        }}
        onCancel={() => {
          setConfirming(null);
        }}
      />
    );
  }
  if (tx && confirming === 'unlink') {
    return (
      <ConfirmDialog
        title={`Convert to ${form.kind}?`}
        description={`This transfer has a paired transaction in ${tx.transfer_account_name || 'another account'}. Choose what happens to it.`}
        confirmLabel="Delete it"
        destructive
        busy={busy}
        onConfirm={() => {
          submit(true);
        }}
        onCancel={() => {
          setConfirming(null);
        }}
        extraActions={
          <button
            type="button"
            className="button"
            disabled={busy}
            onClick={() => {
              submit(false);
            }}
          >
            Keep &amp; unlink
          </button>
        }
      />
    );
  }

  const dateAndAmount = (
    <div className="field-row">
      <Field label="Date">
        <DateInput
          value={form.date}
          onValueChange={(date) => {
            change({ date });
          }}
        />
      </Field>
      <Field label="Amount" hint={splitPart ? 'Edit amounts from the split editor.' : undefined}>
        <AmountInput
          text={form.amountText}
          onTextChange={(amountText) => {
            change({ amountText });
          }}
          decimals={currencyDecimals(fromCurrency)}
          disabled={splitPart}
        />
      </Field>
    </div>
  );

  return (
    <DialogShell
      title={tx ? 'Edit transaction' : 'New transaction'}
      description={subtitle(form.kind, tx)}
      primaryLabel={tx ? 'Save changes' : 'Add transaction'}
      invalid={!valid}
      busy={busy}
      onPrimary={() => {
        if (plan().op === 'convertToRegular') setConfirming('unlink');
        else submit();
      }}
      onClose={onClose}
      dirty={formChanged(start, form)}
      extraActions={
        tx && (
          <>
            <DeleteButton
              onClick={() => {
                setConfirming('delete');
              }}
            />
            {form.kind === 'expense' && (
              <button
                type="button"
                className="button button--quiet"
                onClick={() => {
                  frameStore.openModal({
                    kind: 'edit_recurring',
                    prefill: plannedPrefill(form, amount, fromCurrency),
                  });
                }}
              >
                Plan for future
              </button>
            )}
          </>
        )
      }
    >
      <Field label="Type" group>
        <SegmentedChoice value={form.kind} onValueChange={changeKind} options={KINDS} />
      </Field>
      {tx && !isTransferLeg(tx) && transfer && (
        <button
          type="button"
          className="card link-card"
          onClick={() => {
            frameStore.openModal({ kind: 'link_transfer', transactionId: tx.id });
          }}
        >
          <strong>Link to existing transaction</strong>
          <span className="muted">
            If there is a corresponding transaction in another account, you can link it together.
          </span>
        </button>
      )}
      {transfer ? (
        <TransferFields
          form={form}
          change={change}
          toAmountText={toAmountText}
          onToAmountText={(text) => {
            setToAmountTyped(true);
            change({ toAmountText: text });
          }}
          sourceAmount={dateAndAmount}
          profileId={profileId}
          accounts={accounts}
          categories={categories}
        />
      ) : (
        <>
          <RegularFields
            form={form}
            change={change}
            profileId={profileId}
            accounts={accounts}
            categories={categories}
          />
          {dateAndAmount}
        </>
      )}
      <Field label="Description" optional={transfer}>
        <TextInput
          value={form.description}
          onValueChange={(description) => {
            change({ description });
          }}
        />
      </Field>
    </DialogShell>
  );
}
