import { useQuery } from '@tanstack/react-query';
import { settingsQuery } from '../../query/reads';
import { Field } from '../../ui/fields/Field';
import { SegmentedChoice } from '../../ui/fields/SegmentedChoice';
import { useSetSetting } from './useSetSetting';

const THEMES = [
  { value: 'system', label: 'System' },
  { value: 'light', label: 'Light' },
  { value: 'dark', label: 'Dark' },
] as const;

/** "System" follows the computer's light or dark appearance. */
export function ThemeSetting() {
  const { data: settings } = useQuery(settingsQuery);
  const setSetting = useSetSetting();
  const current = THEMES.find((t) => t.value === settings?.theme)?.value ?? 'system';
  return (
    <Field label="Theme" group>
      <SegmentedChoice
        value={current}
        onValueChange={(value) => {
          setSetting.mutate({ key: 'theme', value });
        }}
        options={THEMES}
      />
    </Field>
  );
}
