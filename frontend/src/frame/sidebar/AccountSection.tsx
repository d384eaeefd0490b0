import { useQuery } from '@tanstack/react-query';
import { Eye, EyeOff, Plus } from 'lucide-react';
import { useState } from 'react';
import type { Account } from '../../api/records';
import { accountsQuery, fxRatesQuery } from '../../query/reads';
import { IconButton } from '../../ui/IconButton';
import { frameStore, useFrame } from '../frameStore';
import { AccountRow } from './AccountRow';
import { SectionTotal } from './SectionTotal';
import { SidebarSection } from './SidebarSection';
import { sortByName } from './sortByName';
import { totalInBase } from './totals';

interface Props {
  profileId: string;
  base: string;
}

/** The profile's accounts with their balances; archived ones on request, after a divider. */
export function AccountSection({ profileId, base }: Props) {
  const { data: accounts = [] } = useQuery(accountsQuery(profileId));
  const { data: rates } = useQuery(fxRatesQuery);
  const [showArchived, setShowArchived] = useState(false);
  const openId = useFrame((state) => (state.view.kind === 'account' ? state.view.id : null));

  const sorted = sortByName(accounts);
  const open = sorted.filter((account) => !account.archived);
  const archived = sorted.filter((account) => account.archived);
  const row = (account: Account, dimmed: boolean) => (
    <AccountRow
      key={account.id}
      account={account}
      base={base}
      rates={rates}
      current={account.id === openId}
      dimmed={dimmed}
    />
  );

  return (
    <SidebarSection
      title="Accounts"
      actions={
        <>
          {archived.length > 0 && (
            <IconButton
              label={showArchived ? 'Hide archived accounts' : 'Show archived accounts'}
              onClick={() => {
                setShowArchived(!showArchived);
              }}
            >
              {showArchived ? <EyeOff size={15} /> : <Eye size={15} />}
            </IconButton>
          )}
          <IconButton
            label="Add account"
            onClick={() => {
              frameStore.openModal({ kind: 'add_account' });
            }}
          >
            <Plus size={15} />
          </IconButton>
        </>
      }
    >
      <ul className="holdings">
        {open.map((account) => row(account, false))}
        {showArchived && archived.length > 0 && (
          <>
            <li className="holdings__divider">
              <div role="separator" />
            </li>
            {archived.map((account) => row(account, true))}
          </>
        )}
      </ul>
      {open.length > 0 && (
        <SectionTotal
          total={totalInBase(
            open.map((a) => ({ amount: a.balance, currency: a.currency })),
            base,
            rates,
          )}
          base={base}
        />
      )}
    </SidebarSection>
  );
}
