import type { BudgetRow } from '../../api/records';
import { useMoney } from '../../format/useMoney';
import { Tooltip } from '../../ui/Tooltip';
import { usedShare } from './budgetRows';

/** A top-level category's spending against its budget, with the part planned expenses hold. */
export function BudgetBar({ row, base }: { row: BudgetRow; base: string }) {
  const money = useMoney();
  const share = usedShare(row.spent, row.budget);
  const over = share > 100;
  const reserved =
    row.budget > 0 && row.recurring > 0 ? Math.min(100, (row.recurring / row.budget) * 100) : 0;
  return (
    <div className="budget-bar" aria-hidden="true">
      <span
        className="budget-bar__spent"
        style={{
          width: `${Math.min(100, share)}%`,
          background: over ? 'var(--negative)' : row.color,
        }}
      />
      {reserved > 0 && (
        <Tooltip label={`${money(row.recurring, base)} reserved for planned expenses`}>
          <span className="budget-bar__reserved" style={{ width: `${reserved}%` }} />
        </Tooltip>
      )}
    </div>
  );
}
