import './account.css';
import { useQuery } from '@tanstack/react-query';
import { frameStore } from '../../frame/frameStore';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { accountHeaderQuery } from './accountReads';
import { AccountSummary } from './AccountSummary';
import { ImportsCard } from './ImportsCard';
import { TransactionsCard } from './TransactionsCard';

/** One account: its balance and month, and its register. */
/** `found`: a transaction to scroll to and highlight in the register. */
export function AccountScreen({ accountId, found }: { accountId: string; found?: string }) {
  const { data: header } = useQuery(accountHeaderQuery(accountId));
  const account = header?.account;

  return (
    <div className="screen">
      <ScreenHeader
        trail={[account?.name ?? '…']}
        actions={
          account && (
            <button
              type="button"
              className="button"
              onClick={() => {
                frameStore.openModal({ kind: 'edit_account', account });
              }}
            >
              Edit account
            </button>
          )
        }
      />
      {header ? (
        <div className="screen__content">
          <AccountSummary header={header} />
          {/* Search and filters start afresh on another account or another found row. */}
          <TransactionsCard
            key={`${header.account.id}:${found ?? ''}`}
            header={header}
            found={found}
          />
          <ImportsCard account={header.account} />
        </div>
      ) : (
        <LoadingScreen />
      )}
    </div>
  );
}
