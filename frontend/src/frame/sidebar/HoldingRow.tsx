import type { ReactNode } from 'react';

interface Props {
  icon: ReactNode;
  name: string;
  /** The amount in its own currency. */
  amount: string;
  negative?: boolean;
  /** The amount in the base currency, when it is in another one. */
  converted?: string | null;
  current: boolean;
  dimmed?: boolean;
  onOpen: () => void;
}

/** One account or asset in the sidebar; opens its screen. */
export function HoldingRow({
  icon,
  name,
  amount,
  negative,
  converted,
  current,
  dimmed,
  onOpen,
}: Props) {
  return (
    <li>
      <button
        type="button"
        className={dimmed ? 'holding holding--dimmed' : 'holding'}
        aria-current={current ? 'page' : undefined}
        onClick={onOpen}
      >
        {icon}
        <span className="holding__name">{name}</span>
        <span className="holding__figures">
          <span className={negative ? 'amount negative' : 'amount'}>{amount}</span>
          {converted && <span className="holding__converted amount">≈ {converted}</span>}
        </span>
      </button>
    </li>
  );
}
