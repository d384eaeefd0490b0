import { memo } from 'react';
import { ChevronDown, ChevronRight } from 'lucide-react';
import type { TransactionWithMeta } from '../../api/records';
import { shortDate } from '../../format/dates';
import { signedMoney } from '../../format/money';
import { transactionTitle, transferLabel } from '../../format/text';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { IconButton } from '../../ui/IconButton';
import { isSplitParent } from './registerRows';
import { RowActions, type RowActionHandlers } from './RowActions';

interface Props extends RowActionHandlers {
  tx: TransactionWithMeta;
  currency: string;
  /** A part drawn under its split: indented, without date or buttons. */
  part?: boolean;
  expanded?: boolean;
  /** The row a search elsewhere led to. */
  highlighted?: boolean;
  onToggle?: (id: string) => void;
  onOpen: (tx: TransactionWithMeta) => void;
}

function rowClass(part: boolean, highlighted: boolean): string {
  if (part) return 'register__row register__row--part';
  return highlighted ? 'register__row register__row--found' : 'register__row';
}

/** One register line: date, what it was, its category and its amount. */
export const RegisterRow = memo(function RegisterRow({
  tx,
  currency,
  part = false,
  expanded,
  highlighted = false,
  onToggle,
  onOpen,
  ...actions
}: Props) {
  const { numberFormat } = useDisplayFormats();
  const parent = !part && isSplitParent(tx);
  const transfer = transferLabel(tx);
  const hasDescription = tx.description.trim() !== '';
  const title = transactionTitle(tx);

  return (
    <div
      role="row"
      className={rowClass(part, highlighted)}
      aria-current={highlighted ? 'true' : undefined}
      onClick={() => {
        if (parent) onToggle?.(tx.id);
        else onOpen(tx);
      }}
    >
      <div role="cell" className="register__date">
        {parent && (
          <IconButton
            className="register__expander"
            label={expanded ? 'Collapse' : 'Expand'}
            aria-expanded={expanded}
            onClick={(event) => {
              event.stopPropagation();
              onToggle?.(tx.id);
            }}
          >
            {expanded ? (
              <ChevronDown size={14} aria-hidden="true" />
            ) : (
              <ChevronRight size={14} aria-hidden="true" />
            )}
          </IconButton>
        )}
        {!part && shortDate(tx.date)}
      </div>
      <div role="cell" className="register__description">
        <div className="register__title">
          {parent && <span className="badge">Split</span>}
          {tx.kind === 'adjustment' && <span className="badge">Adjustment</span>}
          <span className="register__text">{title}</span>
        </div>
        {hasDescription && transfer && <div className="register__subline">{transfer}</div>}
      </div>
      <div role="cell">
        {tx.category_name && (
          <span className="category-chip" title={tx.category_name}>
            <span
              className="color-dot"
              style={{ background: tx.category_color }}
              aria-hidden="true"
            />
            <span className="category-chip__name">{tx.category_name}</span>
          </span>
        )}
      </div>
      <div
        role="cell"
        className={tx.amount >= 0 ? 'register__amount positive' : 'register__amount'}
      >
        {signedMoney(tx.amount, currency, numberFormat)}
      </div>
      <div role="cell">{!part && <RowActions tx={tx} {...actions} />}</div>
    </div>
  );
});
