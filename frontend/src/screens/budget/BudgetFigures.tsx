import type { BudgetViewDto } from '../../api/records';
import { monthName } from '../../format/dates';
import { percent } from '../../format/text';
import { useMoney } from '../../format/useMoney';
import { usedShare } from './budgetRows';

interface Props {
  view: BudgetViewDto;
  base: string;
}

/** Budgeted, spent so far and remaining for the month. */
export function BudgetFigures({ view, base }: Props) {
  const money = useMoney();
  const remaining = view.total_budget - view.total_spent;
  const topLevel = view.rows.filter((row) => row.depth === 0).length;
  const figures = [
    {
      label: 'Budgeted',
      value: money(view.total_budget, base),
      note: `${topLevel} top-level categories`,
    },
    {
      label: 'Spent so far',
      value: money(view.total_spent, base),
      note: `${percent(usedShare(view.total_spent, view.total_budget))} of budget`,
    },
    {
      label: 'Remaining',
      value: money(remaining, base),
      note: `${monthName(view.month)} reserved`,
      tone: remaining >= 0 ? 'positive' : 'negative',
    },
  ];
  return (
    <div className="budget-figures">
      {figures.map((figure) => (
        <section key={figure.label} className="card summary-card" aria-label={figure.label}>
          <p className="summary-card__caption">{figure.label}</p>
          <p className={`summary-card__figure amount ${figure.tone ?? ''}`}>{figure.value}</p>
          <p className="muted">{figure.note}</p>
        </section>
      ))}
    </div>
  );
}
