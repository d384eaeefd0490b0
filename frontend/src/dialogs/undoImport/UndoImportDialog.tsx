import './undoImport.css';
import { queryOptions, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { Account, ImportBatch } from '../../api/records';
import { shortDate } from '../../format/dates';
import { countOf } from '../../format/plural';
import { useMoney } from '../../format/useMoney';
import { queryKeys } from '../../query/keys';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { undoneText } from './undoText';

interface Props {
  account: Account;
  batch: ImportBatch;
  onClose: () => void;
}

/**
 * Takes an import back: its rows go in one step. Rows the user changed since are listed and
 * kept unless ticked; a transfer made from a removed row is unlinked, its other half kept.
 */
export function UndoImportDialog({ account, batch, onClose }: Props) {
  const money = useMoney();
  const edited = useQuery(
    queryOptions({
      queryKey: queryKeys.editedImportRows(batch.id),
      queryFn: () => api.ImportHistory.EditedRows(batch.id),
      staleTime: Infinity,
      gcTime: 0,
    }),
  );
  const [ticked, setTicked] = useState<ReadonlySet<string>>(new Set());
  const undo = useWrite(api.ImportHistory.Undo);
  const rows = edited.data ?? [];
  const removing = batch.remaining - rows.length + ticked.size;

  return (
    <DialogShell
      title="Undo import"
      description={`Removes the transactions that ${batch.file_name || 'this import'} added to ${account.name}.`}
      primaryLabel="Undo import"
      busyLabel="Undoing…"
      destructive
      busy={undo.isPending}
      invalid={edited.isPending}
      onPrimary={() => {
        undo.mutate(
          { import_id: batch.id, also_remove: [...ticked] },
          {
            onSuccess: (result) => {
              showToast('info', undoneText(result));
              onClose();
            },
          },
        );
      }}
      onClose={onClose}
    >
      <p>
        {countOf(removing, 'transaction')} will be removed from {account.name}.
      </p>
      {rows.length > 0 && (
        <section aria-labelledby="edited-heading" className="undo-import__edited">
          <h3 id="edited-heading" className="undo-import__heading">
            Changed since the import
          </h3>
          <p className="muted">
            These rows are kept unless you tick them. A transfer made from a removed row is
            unlinked: its other half stays in its account.
          </p>
          <ul className="undo-import__list">
            {rows.map((row) => {
              const id = `undo-${row.id}`;
              return (
                <li key={row.id} className="undo-import__row">
                  <input
                    id={id}
                    type="checkbox"
                    checked={ticked.has(row.id)}
                    onChange={(event) => {
                      const next = new Set(ticked);
                      if (event.target.checked) next.add(row.id);
                      else next.delete(row.id);
                      setTicked(next);
                    }}
                  />
                  <label htmlFor={id} className="undo-import__label">
                    <span className="undo-import__title">
                      {row.description || row.party || 'No description'}
                    </span>
                    <span className="muted">
                      {shortDate(row.date)}
                      {row.transfer ? ' · transfer' : ''}
                      {row.split ? ' · split' : ''}
                    </span>
                    <span className="amount">{money(row.amount, account.currency)}</span>
                  </label>
                </li>
              );
            })}
          </ul>
        </section>
      )}
    </DialogShell>
  );
}
