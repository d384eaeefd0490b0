import { useQuery } from '@tanstack/react-query';
import { Switch } from 'radix-ui';
import { settingsQuery } from '../../query/reads';
import { Field } from '../../ui/fields/Field';
import { useFieldIds } from '../../ui/fields/fieldContext';
import { useSetSetting } from './useSetSetting';

function SnapshotToggle() {
  const { data: settings } = useQuery(settingsQuery);
  const setSetting = useSetSetting();
  // On unless switched off explicitly, as the backend reads it.
  const enabled = settings?.auto_snapshot_enabled !== 'false';
  return (
    <Switch.Root
      className="switch"
      checked={enabled}
      onCheckedChange={(checked) => {
        setSetting.mutate({ key: 'auto_snapshot_enabled', value: checked ? 'true' : 'false' });
      }}
      {...useFieldIds()}
    >
      <Switch.Thumb className="switch__thumb" />
    </Switch.Root>
  );
}

export function AutoSnapshotSwitch() {
  return (
    <Field label="Auto-snapshot" hint="Copy the database at every app start. Keeps the latest 10.">
      <SnapshotToggle />
    </Field>
  );
}
