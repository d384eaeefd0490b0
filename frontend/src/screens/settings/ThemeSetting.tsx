import { useQuery } from '@tanstack/react-query';
import { RadioGroup } from 'radix-ui';
import { settingsQuery } from '../../query/reads';
import { Field } from '../../ui/fields/Field';
import { useFieldGroupIds } from '../../ui/fields/fieldContext';
import { useSetSetting } from './useSetSetting';

const THEMES = [
  { value: 'system', label: 'System' },
  { value: 'light', label: 'Light' },
  { value: 'dark', label: 'Dark' },
] as const;

function ThemeChoices() {
  const { data: settings } = useQuery(settingsQuery);
  const setSetting = useSetSetting();
  const current = THEMES.find((t) => t.value === settings?.theme)?.value ?? 'system';
  return (
    <RadioGroup.Root
      className="segmented"
      value={current}
      orientation="horizontal"
      onValueChange={(value) => {
        setSetting.mutate({ key: 'theme', value });
      }}
      {...useFieldGroupIds()}
    >
      {THEMES.map((theme) => (
        <RadioGroup.Item key={theme.value} value={theme.value} className="segmented__item">
          {theme.label}
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}

/** "System" follows the computer's light or dark appearance. */
export function ThemeSetting() {
  return (
    <Field label="Theme" group>
      <ThemeChoices />
    </Field>
  );
}
