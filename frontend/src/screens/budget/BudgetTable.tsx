import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { api } from '../../api/api';
import type { BudgetRow } from '../../api/records';
import type { YearMonth } from '../../format/dates';
import { categoriesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { BudgetLine } from './BudgetLine';
import { visibleLines } from './budgetRows';
import { UncategorizedLine } from './UncategorizedLine';

interface Props {
  profileId: string;
  rows: readonly BudgetRow[];
  /** Spending without a category, shown below the categories when there is some. */
  uncategorizedSpent: number;
  month: YearMonth;
  base: string;
}

/** The month's budget per category as a tree whose groups collapse. */
export function BudgetTable({ profileId, rows, uncategorizedSpent, month, base }: Props) {
  const { data: categories = [] } = useQuery(categoriesQuery(profileId));
  const byId = useMemo(
    () => new Map(categories.map((category) => [category.id, category])),
    [categories],
  );
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(new Set());
  const setBudget = useWrite(({ categoryId, amount }: { categoryId: string; amount: number }) =>
    api.Budgets.Set(categoryId, month.year, month.month, amount),
  );
  const toggle = (rowId: string) => {
    setCollapsed((current) => {
      const next = new Set(current);
      if (!next.delete(rowId)) next.add(rowId);
      return next;
    });
  };

  return (
    <table className="table budget-table" aria-label="Categories">
      <thead>
        <tr>
          <th>Category</th>
          <th className="table__amount">Spent</th>
          <th className="table__amount">Budget</th>
          <th>Used</th>
          <th>
            <span className="visually-hidden">Actions</span>
          </th>
        </tr>
      </thead>
      <tbody>
        {visibleLines(rows, collapsed).map(({ row, hasChildren }) => (
          <BudgetLine
            key={row.row_id}
            row={row}
            category={byId.get(row.category_id)}
            hasChildren={hasChildren}
            collapsed={collapsed.has(row.row_id)}
            onToggle={() => {
              toggle(row.row_id);
            }}
            base={base}
            onSaveBudget={(amount) => {
              setBudget.mutate({ categoryId: row.category_id, amount });
            }}
          />
        ))}
        {uncategorizedSpent > 0 && <UncategorizedLine spent={uncategorizedSpent} base={base} />}
      </tbody>
    </table>
  );
}
