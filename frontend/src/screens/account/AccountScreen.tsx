import { useQuery } from '@tanstack/react-query';
import { accountTypeLabel } from '../../format/accountTypes';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { accountsQuery } from '../../query/reads';
import { ScreenPlaceholder } from '../ScreenPlaceholder';

/** One account: its balance now, its register with a coming version. */
export function AccountScreen({ accountId }: { accountId: string }) {
  const profileId = useActiveProfileId();
  const accounts = useQuery(accountsQuery(profileId));
  const account = accounts.data?.find((a) => a.id === accountId);
  const money = useMoney();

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
      {account ? (
        <div className="screen__content">
          <section className="card summary-card">
            <span className="badge">{accountTypeLabel(account.type)}</span>
            <p className="summary-card__figure amount">
              {money(account.balance, account.currency)}
            </p>
            {account.archived && <p className="muted">Archived</p>}
          </section>
          <ScreenPlaceholder>
            The account&rsquo;s transactions, with search, filters and CSV import, appear here in a
            coming version of Fernbook.
          </ScreenPlaceholder>
        </div>
      ) : accounts.isPending ? (
        <LoadingScreen />
      ) : null}
    </div>
  );
}
