import './everyone.css';
import { useQuery } from '@tanstack/react-query';
import { ArrowDownRight, ArrowUpRight } from 'lucide-react';
import { Suspense, useState } from 'react';
import { currentMonth } from '../../format/dates';
import { signedMoney } from '../../format/money';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useMoney } from '../../format/useMoney';
import { lazyWithPreload } from '../../frame/lazyWithPreload';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { MonthSwitcher } from '../../ui/MonthSwitcher';
import { ScreenTitle } from '../ScreenTitle';
import { everyoneQuery } from './everyoneQuery';
import { FigureCard } from './FigureCard';
import { ProfileButton } from './ProfileButton';

// The chart's code loads apart from the page's first screen, starting as soon as this screen's
// code is there, so that it is ready by the screen's first render.
const netWorthChart = lazyWithPreload(() => import('./NetWorthChart').then((m) => m.NetWorthChart));
netWorthChart.preload().catch(() => undefined); // tried again when the chart is shown
const NetWorthChart = netWorthChart.Component;

/** The combined view of every profile, in the base currency of the settings. */
export function EveryoneScreen() {
  const [month, setMonth] = useState(currentMonth);
  const { data: view } = useQuery(everyoneQuery(month.year, month.month));
  const money = useMoney();
  const { numberFormat } = useDisplayFormats();
  return (
    <div className="screen">
      <ScreenHeader trail={[]} actions={<MonthSwitcher value={month} onChange={setMonth} />} />
      <div className="screen__content">
        <ScreenTitle title="Everyone, combined" lead="A roll-up across all profiles." />
        {view ? (
          <>
            <div className="everyone-figures">
              <section className="card summary-card everyone-worth" aria-label="Combined net worth">
                <h2 className="summary-card__caption">Combined net worth</h2>
                <p className="summary-card__figure amount">
                  {money(view.net_worth, view.base_currency)}
                </p>
                <p className={view.net_worth_delta < 0 ? 'negative' : 'positive'}>
                  {view.net_worth_delta < 0 ? (
                    <ArrowDownRight size={15} aria-hidden="true" />
                  ) : (
                    <ArrowUpRight size={15} aria-hidden="true" />
                  )}
                  <span className="amount">
                    {signedMoney(view.net_worth_delta, view.base_currency, numberFormat)}
                  </span>{' '}
                  <span className="muted">vs last month</span>
                </p>
                <Suspense fallback={null}>
                  <NetWorthChart history={view.history} currency={view.base_currency} />
                </Suspense>
              </section>
              <FigureCard title="Combined spend">
                {money(view.month_spend, view.base_currency)}
              </FigureCard>
              <FigureCard title="Combined income" positive>
                {money(view.month_income, view.base_currency)}
              </FigureCard>
            </div>
            <section className="card everyone-profiles" aria-label="Per profile">
              <h2 className="card__title">Per profile</h2>
              <ul className="everyone-profiles__list">
                {view.per_profile.map((summary) => (
                  <ProfileButton
                    key={summary.profile.id}
                    summary={summary}
                    currency={view.base_currency}
                    combined={view.net_worth}
                  />
                ))}
              </ul>
            </section>
          </>
        ) : (
          <p className="muted">Loading…</p>
        )}
      </div>
    </div>
  );
}
