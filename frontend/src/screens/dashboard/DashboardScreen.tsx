import { useState } from 'react';
import { currentMonth } from '../../format/dates';
import { greeting } from '../../format/text';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { MonthSwitcher } from '../../ui/MonthSwitcher';
import { ScreenPlaceholder } from '../ScreenPlaceholder';
import { ScreenTitle } from '../ScreenTitle';

/** The profile's dashboard: the greeting now, the month's figures with a coming version. */
export function DashboardScreen() {
  const profile = useActiveProfile();
  const [month, setMonth] = useState(currentMonth);
  if (!profile) return <LoadingScreen />;
  const firstWord = profile.name.trim().split(/\s+/)[0] ?? '';

  return (
    <div className="screen">
      <ScreenHeader
        trail={['Dashboard']}
        actions={<MonthSwitcher value={month} onChange={setMonth} />}
      />
      <div className="screen__content">
        <ScreenTitle
          title={`${greeting(new Date())}, ${firstWord}`}
          lead="Here's where everything stands today."
        />
        <ScreenPlaceholder>
          Spending by category, the 12-month overview and recent activity appear here in a coming
          version of Fernbook.
        </ScreenPlaceholder>
      </div>
    </div>
  );
}
