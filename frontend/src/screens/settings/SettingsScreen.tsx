import { ScreenHeader } from '../../frame/ScreenHeader';
import { ScreenPlaceholder } from '../ScreenPlaceholder';
import { ScreenTitle } from '../ScreenTitle';
import { SettingsSection } from './SettingsSection';
import { ThemeSetting } from './ThemeSetting';
import './settings.css';

/** The application's preferences; the sidebar is closed here. */
export function SettingsScreen() {
  return (
    <div className="screen">
      <ScreenHeader trail={['Settings']} />
      <div className="screen__content screen__content--narrow">
        <ScreenTitle title="Settings" lead="Preferences for this device." />
        <SettingsSection title="Appearance" lead="Choose how the app looks on this device.">
          <ThemeSetting />
        </SettingsSection>
        <ScreenPlaceholder>
          Number and date formats, exchange rates, the data folder, updates and the app&rsquo;s
          version appear here in a coming version of Fernbook.
        </ScreenPlaceholder>
      </div>
    </div>
  );
}
