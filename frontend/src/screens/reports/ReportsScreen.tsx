import { ScreenHeader } from '../../frame/ScreenHeader';
import { ScreenPlaceholder } from '../ScreenPlaceholder';
import { ScreenTitle } from '../ScreenTitle';

/** The category report. */
export function ReportsScreen() {
  return (
    <div className="screen">
      <ScreenHeader trail={['Reports', 'Spending by Category']} />
      <div className="screen__content">
        <ScreenTitle title="Spending by Category" lead="Income and spend across your categories." />
        <ScreenPlaceholder>
          Income, spend and net per category over a chosen period, with a CSV export, appear here in
          a coming version of Fernbook.
        </ScreenPlaceholder>
      </div>
    </div>
  );
}
