import type { FutureExpenseRow } from '../../api/records';
import { useMoney } from '../../format/useMoney';

interface Props {
  entry: FutureExpenseRow;
  /** The entry's amount in the base currency. */
  inBase: number;
  base: string;
}

/** An entry's amount in the base currency, its own amount beneath when that differs. */
export function PlannedAmount({ entry, inBase, base }: Props) {
  const money = useMoney();
  const mark = entry.estimated ? '~' : '';
  return (
    <>
      <span className="amount">
        {mark}
        {money(inBase, base)}
      </span>
      {entry.currency !== base && (
        <span className="amount muted planned-own">
          {mark}
          {money(entry.amount, entry.currency)}
        </span>
      )}
    </>
  );
}
