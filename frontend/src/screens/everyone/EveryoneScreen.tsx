import { useState } from 'react';
import { currentMonth } from '../../format/dates';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { MonthSwitcher } from '../../ui/MonthSwitcher';
import { ScreenPlaceholder } from '../ScreenPlaceholder';
import { ScreenTitle } from '../ScreenTitle';

/** The combined view of every profile. */
export function EveryoneScreen() {
  const [month, setMonth] = useState(currentMonth);
  return (
    <div className="screen">
      <ScreenHeader trail={[]} actions={<MonthSwitcher value={month} onChange={setMonth} />} />
      <div className="screen__content">
        <ScreenTitle title="Everyone, combined" lead="A roll-up across all profiles." />
        <ScreenPlaceholder>
          Combined net worth, spend and income, and each profile&rsquo;s share appear here in a
          coming version of Fernbook.
        </ScreenPlaceholder>
      </div>
    </div>
  );
}
