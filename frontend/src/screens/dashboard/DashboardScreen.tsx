import './dashboard.css';
import { useQuery } from '@tanstack/react-query';
import { lazy, Suspense, useState } from 'react';
import { currentMonth, monthLabel } from '../../format/dates';
import { greeting, greetingName } from '../../format/text';
import { frameStore } from '../../frame/frameStore';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { accountsQuery, dashboardQuery } from '../../query/reads';
import { MonthSwitcher } from '../../ui/MonthSwitcher';
import { ScreenTitle } from '../ScreenTitle';
import { RecentActivityCard } from './RecentActivityCard';
import { SpendByCategoryCard } from './SpendByCategoryCard';
import { spendSlices } from './spendSlices';

// The charts' library loads after the page's first screen.
const OverviewCard = lazy(() =>
  import('./OverviewCard').then((m) => ({ default: m.OverviewCard })),
);

/** The profile's month: where the money went, twelve months of trend, the latest lines. */
export function DashboardScreen() {
  const profile = useActiveProfile();
  const profileId = profile?.id ?? '';
  const [month, setMonth] = useState(currentMonth);
  const view = useQuery({
    ...dashboardQuery(profileId, month.year, month.month),
    enabled: profileId !== '',
  });
  const { data: accounts = [] } = useQuery({
    ...accountsQuery(profileId),
    enabled: profileId !== '',
  });
  if (!profile) return <LoadingScreen />;
  const label = monthLabel(month.year, month.month);
  const base = profile.base_currency;

  return (
    <div className="screen">
      <ScreenHeader
        trail={['Dashboard']}
        actions={
          <>
            <MonthSwitcher value={month} onChange={setMonth} />
            <button
              type="button"
              className="button button--primary"
              onClick={() => {
                frameStore.openModal({ kind: 'add_transaction' });
              }}
            >
              New transaction
            </button>
          </>
        }
      />
      <div className="screen__content">
        <ScreenTitle
          title={`${greeting(new Date())}, ${greetingName(profile.name)}`}
          lead="Here's where everything stands today."
        />
        {view.data ? (
          <>
            <div className="dashboard-grid">
              <SpendByCategoryCard
                title={`Spend by category · ${label}`}
                categories={spendSlices(view.data.spend_by_category, view.data.uncategorized_spend)}
                currency={base}
                onOpen={(category) => {
                  frameStore.openModal({
                    kind: 'category_transactions',
                    categoryId: category.category_id,
                    monthLabel: label,
                    year: month.year,
                    month: month.month,
                  });
                }}
              />
              <RecentActivityCard
                transactions={view.data.recent_transactions}
                accounts={accounts}
                baseCurrency={base}
              />
            </div>
            <Suspense fallback={null}>
              <OverviewCard
                history={view.data.history}
                spendIncome={view.data.spend_income_history}
                currency={base}
              />
            </Suspense>
          </>
        ) : (
          <p className="muted">Loading…</p>
        )}
      </div>
    </div>
  );
}
