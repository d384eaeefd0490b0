import './split.css';
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { TransactionWithMeta } from '../../api/records';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { categoriesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { SplitPartRow } from './SplitPartRow';
import {
  initialParts,
  isValidSplit,
  partInputs,
  remainder,
  remainderFigure,
  remainderText,
  withRemainder,
  type SplitPart,
} from './splitRules';

interface Props {
  transaction: TransactionWithMeta;
  onClose: () => void;
}

/** Divides a transaction into parts that add up to it, or changes or undoes a split. */
export function SplitDialog({ transaction: tx, onClose }: Props) {
  const profileId = useActiveProfileId();
  const { numberFormat: format } = useDisplayFormats();
  const categories = useQuery(categoriesQuery(profileId));
  const [parts, setParts] = useState(() => initialParts(tx, format));
  const [nextKey, setNextKey] = useState(parts.length);
  const editing = tx.splits.length >= 2;
  const split = useWrite(api.Transactions.SplitTransaction);
  const update = useWrite(api.Transactions.UpdateSplit);
  const unsplit = useWrite((id: string) => api.Transactions.Unsplit(id));
  const busy = split.isPending || update.isPending || unsplit.isPending;
  const rest = remainder(tx.amount, parts, format);
  const party = (tx.party ?? '').trim();

  const changePart = (key: number, patch: Partial<SplitPart>) => {
    setParts((current) => current.map((part) => (part.key === key ? { ...part, ...patch } : part)));
  };

  return (
    <DialogShell
      title={editing ? 'Edit split' : 'Split transaction'}
      description={
        editing
          ? 'Adjust how this transaction is divided.'
          : 'Break this transaction into labelled parts, like separating out a fee, a discount, or each item from a grocery run.'
      }
      primaryLabel={editing ? 'Save changes' : 'Split'}
      invalid={!isValidSplit(tx.amount, parts, format)}
      busy={busy}
      wide
      onPrimary={() => {
        const input = { id: tx.id, parts: partInputs(tx.amount, parts, format) };
        (editing ? update : split).mutate(input, { onSuccess: onClose });
      }}
      onClose={onClose}
      extraActions={
        editing && (
          <button
            type="button"
            className="button button--quiet"
            onClick={() => {
              unsplit.mutate(tx.id, { onSuccess: onClose });
            }}
          >
            Unsplit
          </button>
        )
      }
    >
      <div className="split-parts">
        {parts.map((part, index) => (
          <SplitPartRow
            key={part.key}
            part={part}
            number={index + 1}
            change={(patch) => {
              changePart(part.key, patch);
            }}
            onRemove={
              parts.length > 2
                ? () => {
                    setParts((current) => current.filter((p) => p.key !== part.key));
                  }
                : undefined
            }
            remainder={
              rest === 0 ? null : { figure: remainderFigure(rest, format), over: rest < 0 }
            }
            onAddRemainder={() => {
              changePart(part.key, { amountText: withRemainder(part, rest, format) });
            }}
            categories={categories.data ?? []}
            profileId={profileId}
            party={party}
            income={tx.amount >= 0}
          />
        ))}
      </div>
      <div className="split-footer">
        <button
          type="button"
          className="button button--quiet"
          onClick={() => {
            setParts((current) => [
              ...current,
              { key: nextKey, amountText: '', description: '', categoryId: null },
            ]);
            setNextKey(nextKey + 1);
          }}
        >
          Add part
        </button>
        <span className={rest === 0 ? 'muted' : 'negative'} aria-live="polite">
          {remainderText(rest, format)}
        </span>
      </div>
    </DialogShell>
  );
}
