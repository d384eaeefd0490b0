import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { currentMonth } from '../../format/dates';
import { frameStore } from '../../frame/frameStore';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { categoriesQuery } from '../../query/reads';
import { MonthSwitcher } from '../../ui/MonthSwitcher';
import { ScreenPlaceholder } from '../ScreenPlaceholder';
import { ScreenTitle } from '../ScreenTitle';
import { CategoryTreeList } from './CategoryTreeList';
import './budget.css';

/** The month's budget; for now the category tree it will be laid over. */
export function BudgetScreen() {
  const profileId = useActiveProfileId();
  const categories = useQuery(categoriesQuery(profileId));
  const [month, setMonth] = useState(currentMonth);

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
        <ScreenPlaceholder>
          Budgets, spending and planned expenses per category appear here in a coming version of
          Fernbook.
        </ScreenPlaceholder>
        <section className="card category-card">
          <div className="category-card__head">
            <h2 className="category-card__title">Categories</h2>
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
          {categories.data ? <CategoryTreeList categories={categories.data} /> : <LoadingScreen />}
        </section>
      </div>
    </div>
  );
}
