import type {
  ConvertToTransferInput,
  ConvertTransferToRegularInput,
  CreateTransactionInput,
  CreateTransferInput,
  UpdateTransactionInput,
  UpdateTransferInput,
} from '../../api/inputs';
import type { TransactionWithMeta } from '../../api/records';
import { isTransferLeg, type TransactionForm } from './transactionForm';

/** The write a save makes; turning a transfer leg into a regular one asks first. */
export type SavePlan =
  | { op: 'create'; input: CreateTransactionInput }
  | { op: 'createTransfer'; input: CreateTransferInput }
  | { op: 'updateTransfer'; input: UpdateTransferInput }
  | { op: 'convertToTransfer'; input: ConvertToTransferInput }
  | { op: 'convertToRegular'; input: Omit<ConvertTransferToRegularInput, 'drop_counterpart'> }
  | { op: 'update'; input: UpdateTransactionInput };

interface Values {
  form: TransactionForm;
  /** The typed amounts, read; both sizes without sign. */
  amount: number;
  toAmount: number;
  profileId: string;
  tx?: TransactionWithMeta;
}

/** Empty categories and parties are left out. */
function optional(form: TransactionForm, withParty: boolean) {
  const party = form.party.trim();
  return {
    ...(form.categoryId ? { category_id: form.categoryId } : {}),
    ...(withParty && party !== '' ? { party } : {}),
  };
}

export function savePlan({ form, amount, toAmount, profileId, tx }: Values): SavePlan {
  const { date, description } = form;
  if (form.kind === 'transfer') {
    const accounts = { from_account_id: form.accountId, to_account_id: form.toAccountId };
    const rest = { date, to_amount: toAmount, description, ...optional(form, false) };
    if (!tx) {
      return {
        op: 'createTransfer',
        input: { profile_id: profileId, ...accounts, from_amount: -amount, ...rest },
      };
    }
    if (isTransferLeg(tx) && tx.transfer_id) {
      return {
        op: 'updateTransfer',
        input: { transfer_id: tx.transfer_id, ...accounts, from_amount: amount, ...rest },
      };
    }
    return {
      op: 'convertToTransfer',
      input: { id: tx.id, profile_id: profileId, ...accounts, from_amount: amount, ...rest },
    };
  }
  const signed = form.kind === 'income' ? amount : -amount;
  const regular = {
    account_id: form.accountId,
    date,
    amount: signed,
    description,
    ...optional(form, true),
  };
  if (!tx) return { op: 'create', input: { profile_id: profileId, ...regular } };
  if (isTransferLeg(tx)) return { op: 'convertToRegular', input: { id: tx.id, ...regular } };
  return { op: 'update', input: { id: tx.id, ...regular } };
}
