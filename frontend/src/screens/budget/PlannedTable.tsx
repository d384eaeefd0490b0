import { Trash2 } from 'lucide-react';
import type { ReactNode } from 'react';
import type { FutureExpenseRow } from '../../api/records';
import { frameStore } from '../../frame/frameStore';
import { IconButton } from '../../ui/IconButton';

export interface PlannedColumn {
  heading: string;
  amount?: boolean;
  cell: (entry: FutureExpenseRow) => ReactNode;
}

interface Props {
  label: string;
  entries: readonly FutureExpenseRow[];
  columns: readonly PlannedColumn[];
  onDelete: (entry: FutureExpenseRow) => void;
}

/**
 * One section's entries after their name; a click on a line (or its name, by keyboard) opens it
 * in the planned-expense dialog.
 */
export function PlannedTable({ label, entries, columns, onDelete }: Props) {
  const open = (entry: FutureExpenseRow) => {
    frameStore.openModal({ kind: 'edit_recurring', expense: entry });
  };
  return (
    <table className="table planned-table" aria-label={label}>
      <thead>
        <tr>
          <th>Name</th>
          {columns.map((column) => (
            <th key={column.heading} className={column.amount ? 'table__amount' : undefined}>
              {column.heading}
            </th>
          ))}
          <th>
            <span className="visually-hidden">Actions</span>
          </th>
        </tr>
      </thead>
      <tbody>
        {entries.map((entry) => (
          <tr
            key={entry.id}
            className="table__row--action"
            onClick={() => {
              open(entry);
            }}
          >
            <td>
              <button
                type="button"
                className="planned-table__name"
                onClick={(event) => {
                  event.stopPropagation();
                  open(entry);
                }}
              >
                {entry.name}
              </button>
            </td>
            {columns.map((column) => (
              <td key={column.heading} className={column.amount ? 'table__amount' : undefined}>
                {column.cell(entry)}
              </td>
            ))}
            <td className="planned-table__actions">
              <IconButton
                label={`Delete ${entry.name}`}
                onClick={(event) => {
                  event.stopPropagation();
                  onDelete(entry);
                }}
              >
                <Trash2 size={14} aria-hidden="true" />
              </IconButton>
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
