import { ScreenHeader } from '../../frame/ScreenHeader';
import { ScreenTitle } from '../ScreenTitle';
import { AboutSection } from './AboutSection';
import { AutoSnapshotSwitch } from './AutoSnapshotSwitch';
import { DataFolder } from './DataFolder';
import { ExchangeRates } from './ExchangeRates';
import { GeneralSettings } from './GeneralSettings';
import { SettingsSection } from './SettingsSection';
import { ThemeSetting } from './ThemeSetting';
import { UpdatesSection } from './UpdatesSection';
import './settings.css';

/** The application's preferences; the sidebar is closed here. */
export function SettingsScreen() {
  return (
    <div className="screen">
      <ScreenHeader trail={['Settings']} />
      <div className="screen__content screen__content--narrow">
        <ScreenTitle title="Settings" lead="Preferences for this device." />
        <SettingsSection title="General" lead="How numbers and dates appear across the app.">
          <GeneralSettings />
        </SettingsSection>
        <SettingsSection title="Appearance" lead="Choose how the app looks on this device.">
          <ThemeSetting />
        </SettingsSection>
        <ExchangeRates />
        <SettingsSection title="Data" lead="Where your data lives and how it is backed up.">
          <DataFolder />
          <AutoSnapshotSwitch />
        </SettingsSection>
        <UpdatesSection />
        <AboutSection />
      </div>
    </div>
  );
}
