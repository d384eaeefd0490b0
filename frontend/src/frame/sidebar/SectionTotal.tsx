import { useMoney } from '../../format/useMoney';
import type { Total } from './totals';

/** The line under a list: its total in the base currency, marked "≈" or "=". */
export function SectionTotal({ total, base }: { total: Total; base: string }) {
  const money = useMoney();
  return (
    <p className="sidebar-total amount">
      {total.mark} {money(total.amount, base)}
    </p>
  );
}
