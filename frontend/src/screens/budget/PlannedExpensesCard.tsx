import { Plus } from 'lucide-react';
import { useState } from 'react';
import { api } from '../../api/api';
import type { BudgetViewDto, FutureExpenseRow, RateMap } from '../../api/records';
import { monthLabel, shortDate } from '../../format/dates';
import { recurrenceChip } from '../../format/recurrence';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import { PlannedAmount } from './PlannedAmount';
import { entryInBase, oneTimeTotals, recurringYearlyTotals } from './plannedEntries';
import { PlannedTable, type PlannedColumn } from './PlannedTable';

interface Props {
  view: BudgetViewDto;
  base: string;
  rates: RateMap | undefined;
}

/** The profile's planned expenses: recurring ones with their yearly cost, then one-time ones. */
export function PlannedExpensesCard({ view, base, rates }: Props) {
  const money = useMoney();
  const [deleting, setDeleting] = useState<FutureExpenseRow | null>(null);
  const remove = useWrite((id: string) => api.FutureExpenses.Delete(id));
  const recurring = view.recurring_entries;
  const oneTime = view.one_time_entries;
  const count = recurring.length + oneTime.length;
  const yearly = recurringYearlyTotals(recurring, base, rates);
  const once = oneTimeTotals(oneTime, base, rates);
  const mark = (estimated: boolean) => (estimated ? '~' : '');

  const category: PlannedColumn = { heading: 'Category', cell: (entry) => entry.category_name };
  const amount: PlannedColumn = {
    heading: 'Amount',
    amount: true,
    cell: (entry) => (
      <PlannedAmount entry={entry} inBase={entryInBase(entry, base, rates)} base={base} />
    ),
  };

  return (
    <section className="card planned-card" aria-labelledby="planned-heading">
      <div className="planned-card__head">
        <div>
          <h2 id="planned-heading" className="card__title">
            Planned expenses
          </h2>
          <p className="muted">
            {count} planned · {money(view.total_recurring, base)} reserved for{' '}
            {monthLabel(view.year, view.month)} · Entries are auto-counted toward each category.
          </p>
        </div>
        <button
          type="button"
          className="button button--with-icon"
          onClick={() => {
            frameStore.openModal({ kind: 'edit_recurring' });
          }}
        >
          <Plus size={15} aria-hidden="true" />
          Planned expense
        </button>
      </div>
      {count === 0 && (
        <p className="muted">
          No planned expenses yet. Add subscriptions, rent, insurance, vacations, or any anticipated
          spend and it&apos;ll automatically count toward its category in the month it lands.
        </p>
      )}
      {recurring.length > 0 && (
        <div className="planned-section">
          <h3 className="planned-section__title">Recurring</h3>
          <p className="muted planned-section__summary">
            {recurring.length} recurring · {mark(yearly.estimated)}
            {money(yearly.total, base)} per year · {mark(yearly.estimated)}
            {money(yearly.total / 12, base)} per month
          </p>
          <PlannedTable
            label="Recurring"
            entries={recurring}
            columns={[
              category,
              {
                heading: 'Recurrence',
                cell: (entry) => (
                  <span className="badge">{recurrenceChip(entry.cadence, entry.interval)}</span>
                ),
              },
              amount,
              {
                heading: 'Next due',
                cell: (entry) => (entry.next_due ? shortDate(entry.next_due) : '—'),
              },
            ]}
            onDelete={setDeleting}
          />
        </div>
      )}
      {oneTime.length > 0 && (
        <div className="planned-section">
          <h3 className="planned-section__title">One-time</h3>
          <p className="muted planned-section__summary">
            {oneTime.length} one-time · {mark(once.estimated)}
            {money(once.total, base)} total
          </p>
          <PlannedTable
            label="One-time"
            entries={oneTime}
            columns={[
              category,
              { heading: 'When', cell: (entry) => shortDate(entry.starts_on) },
              amount,
            ]}
            onDelete={setDeleting}
          />
        </div>
      )}
      {deleting && (
        <ConfirmDialog
          title="Delete planned expense?"
          description="This will permanently remove the planned expense. This cannot be undone."
          confirmLabel="Delete"
          destructive
          busy={remove.isPending}
          onConfirm={() => {
            remove.mutate(deleting.id, {
              onSuccess: () => {
                showToast('info', 'Planned expense deleted.');
                setDeleting(null);
              },
            });
          }}
          onCancel={() => {
            setDeleting(null);
          }}
        />
      )}
    </section>
  );
}
