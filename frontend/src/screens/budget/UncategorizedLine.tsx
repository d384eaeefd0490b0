import { UNCATEGORIZED_COLOR, UNCATEGORIZED_NAME } from '../../format/uncategorized';
import { useMoney } from '../../format/useMoney';

interface Props {
  spent: number;
  base: string;
}

/** The month's spending without a category, below the categories: it has no budget to set. */
export function UncategorizedLine({ spent, base }: Props) {
  const money = useMoney();
  return (
    <tr className="budget-line budget-line--top">
      <td className="budget-line__name-cell">
        <div className="budget-line__name">
          <span className="budget-line__spacer" />
          <span
            className="color-dot"
            style={{ background: UNCATEGORIZED_COLOR }}
            aria-hidden="true"
          />
          <span className="budget-line__label">{UNCATEGORIZED_NAME}</span>
        </div>
      </td>
      <td className="table__amount amount">{money(spent, base)}</td>
      <td className="table__amount muted">
        <span aria-label="No budget">—</span>
      </td>
      <td className="budget-line__used" />
      <td className="budget-line__actions" />
    </tr>
  );
}
