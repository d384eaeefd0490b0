import type { Account, RateMap } from '../../api/records';
import { isLiability } from '../../format/accountTypes';
import { useMoney } from '../../format/useMoney';
import { AccountTypeIcon } from '../../ui/icons/AccountTypeIcon';
import { frameStore } from '../frameStore';
import { HoldingRow } from './HoldingRow';
import { convertedLine } from './totals';

interface RowProps {
  account: Account;
  base: string;
  rates: RateMap | undefined;
  current: boolean;
  dimmed: boolean;
}

/** An account with its balance, red when a liability is below zero. */
export function AccountRow({ account, base, rates, current, dimmed }: RowProps) {
  const money = useMoney();
  const converted = convertedLine(
    { amount: account.balance, currency: account.currency },
    base,
    rates,
  );
  return (
    <HoldingRow
      icon={<AccountTypeIcon type={account.type} />}
      name={account.name}
      amount={money(account.balance, account.currency)}
      negative={isLiability(account.type) && account.balance < 0}
      converted={converted === null ? null : money(converted, base)}
      current={current}
      dimmed={dimmed}
      onOpen={() => {
        frameStore.setView({ kind: 'account', id: account.id });
      }}
    />
  );
}
