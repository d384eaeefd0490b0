import { ChevronDown, ChevronRight, Pencil, Plus } from 'lucide-react';
import type { BudgetRow, Category } from '../../api/records';
import { currencyDecimals } from '../../format/currencies';
import { percent } from '../../format/text';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { IconButton } from '../../ui/IconButton';
import { BudgetBar } from './BudgetBar';
import { BudgetInput } from './BudgetInput';
import { usedShare } from './budgetRows';

interface Props {
  row: BudgetRow;
  /** The row's category, for its dialog; absent while the category list loads. */
  category: Category | undefined;
  hasChildren: boolean;
  collapsed: boolean;
  onToggle: () => void;
  base: string;
  onSaveBudget: (amount: number) => void;
}

/** One category of the budget table: name, spent, budget (typed in place) and used share. */
export function BudgetLine({
  row,
  category,
  hasChildren,
  collapsed,
  onToggle,
  base,
  onSaveBudget,
}: Props) {
  const money = useMoney();
  const decimals = currencyDecimals(base);
  return (
    <tr className={row.depth === 0 ? 'budget-line budget-line--top' : 'budget-line'}>
      <td className="budget-line__name-cell">
        <div className="budget-line__name" style={{ paddingLeft: `${row.depth * 1.25}rem` }}>
          {hasChildren ? (
            <IconButton
              label={collapsed ? `Expand ${row.name}` : `Collapse ${row.name}`}
              aria-expanded={!collapsed}
              onClick={onToggle}
            >
              {collapsed ? (
                <ChevronRight size={14} aria-hidden="true" />
              ) : (
                <ChevronDown size={14} aria-hidden="true" />
              )}
            </IconButton>
          ) : (
            <span className="budget-line__spacer" />
          )}
          <span className="color-dot" style={{ background: row.color }} aria-hidden="true" />
          <span className="budget-line__label" title={row.name}>
            {row.name}
          </span>
          {row.recurring > 0 && <span className="badge">{money(row.recurring, base)} planned</span>}
        </div>
      </td>
      <td className="table__amount amount">{money(row.spent, base)}</td>
      <td className="table__amount">
        {/* Groups total their children and are not typed into. */}
        {row.editable ? (
          <BudgetInput
            // A new stored budget (after a tool or a save) restarts the field from it.
            key={row.budget}
            name={row.name}
            budget={row.budget}
            decimals={decimals}
            onSave={onSaveBudget}
          />
        ) : (
          <span className="amount">{money(row.budget, base)}</span>
        )}
      </td>
      <td className="budget-line__used">
        <span className="amount">{percent(usedShare(row.spent, row.budget))}</span>
        {row.depth === 0 && <BudgetBar row={row} base={base} />}
      </td>
      <td className="budget-line__actions">
        <IconButton
          label="Add subcategory"
          onClick={() => {
            frameStore.openModal({ kind: 'edit_category', parentId: row.category_id });
          }}
        >
          <Plus size={15} aria-hidden="true" />
        </IconButton>
        <IconButton
          label="Edit category"
          disabled={!category}
          onClick={() => {
            if (category) frameStore.openModal({ kind: 'edit_category', category });
          }}
        >
          <Pencil size={14} aria-hidden="true" />
        </IconButton>
      </td>
    </tr>
  );
}
