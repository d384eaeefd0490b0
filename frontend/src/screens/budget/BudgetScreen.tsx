import { queryOptions, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import { currentMonth, type YearMonth } from '../../format/dates';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { queryKeys } from '../../query/keys';
import { fxRatesQuery } from '../../query/reads';
import { MonthSwitcher } from '../../ui/MonthSwitcher';
import { ScreenTitle } from '../ScreenTitle';
import { BudgetFigures } from './BudgetFigures';
import { BudgetTable } from './BudgetTable';
import { budgetTools } from './budgetTools';
import { BudgetToolsMenu } from './BudgetToolsMenu';
import { PlannedExpensesCard } from './PlannedExpensesCard';
import './budget.css';

function budgetViewQuery(profileId: string, year: number, month: number) {
  return queryOptions({
    queryKey: queryKeys.budgetView(profileId, year, month),
    queryFn: () => api.BudgetView.View(profileId, year, month),
  });
}

/** The month's budget per category, the tools that fill it, and the planned expenses. */
export function BudgetScreen({ initialMonth }: { initialMonth?: YearMonth }) {
  const profile = useActiveProfile();
  const profileId = profile?.id ?? '';
  const base = profile?.base_currency ?? 'usd';
  const money = useMoney();
  const [month, setMonth] = useState(() => initialMonth ?? currentMonth());
  const view = useQuery({
    ...budgetViewQuery(profileId, month.year, month.month),
    enabled: profileId !== '',
    // The previous month stays shown while the next one loads.
    placeholderData: (previous) => previous,
  });
  const { data: rates } = useQuery(fxRatesQuery);
  // The month of the figures on screen, which is the previous one while the next one loads.
  const shown = view.data && { year: view.data.year, month: view.data.month };

  return (
    <div className="screen">
      <ScreenHeader
        trail={['Budget']}
        actions={<MonthSwitcher value={month} onChange={setMonth} />}
      />
      <div className="screen__content">
        <ScreenTitle
          title="Monthly budget"
          lead="Define hierarchical categories and how much you'd like to spend each month."
        />
        {view.data && shown ? (
          <>
            <BudgetFigures view={view.data} base={base} />
            <section className="card budget-card" aria-labelledby="budget-heading">
              <div className="budget-card__head">
                <h2 id="budget-heading" className="card__title">
                  Categories
                </h2>
                <BudgetToolsMenu
                  tools={budgetTools({
                    profileId,
                    month: shown,
                    totalRecurring: view.data.total_recurring,
                    totalRecurringText: money(view.data.total_recurring, base),
                  })}
                />
                <button
                  type="button"
                  className="button"
                  onClick={() => {
                    frameStore.openModal({ kind: 'edit_category' });
                  }}
                >
                  New category
                </button>
              </div>
              <BudgetTable
                profileId={profileId}
                rows={view.data.rows}
                uncategorizedSpent={view.data.uncategorized_spent}
                month={shown}
                base={base}
              />
            </section>
            <PlannedExpensesCard view={view.data} base={base} rates={rates} />
          </>
        ) : (
          <p className="muted">Loading…</p>
        )}
      </div>
    </div>
  );
}
