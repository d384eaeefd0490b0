import { useQuery } from '@tanstack/react-query';
import { BASE_CURRENCY_CHOICES } from '../../format/currencies';
import { DATE_FORMAT_CHOICES, dateFormatOf } from '../../format/dates';
import { NUMBER_FORMAT_CHOICES, numberFormatOf } from '../../format/numberFormat';
import { settingsQuery } from '../../query/reads';
import { Field } from '../../ui/fields/Field';
import { SegmentedChoice } from '../../ui/fields/SegmentedChoice';
import { SelectInput } from '../../ui/fields/SelectInput';
import { useSetSetting } from './useSetSetting';

const CURRENCY_OPTIONS = BASE_CURRENCY_CHOICES.map((code) => ({
  value: code,
  label: code.toUpperCase(),
}));
const NUMBER_FORMAT_OPTIONS = NUMBER_FORMAT_CHOICES.map(({ value, sample }) => ({
  value,
  label: sample,
}));
const WEEK_STARTS = [
  { value: 'monday', label: 'Monday' },
  { value: 'sunday', label: 'Sunday' },
] as const;

/** Base currency, number and date formats, and the first day of the week. */
export function GeneralSettings() {
  const { data: settings } = useQuery(settingsQuery);
  const setSetting = useSetSetting();
  const set = (key: string) => (value: string) => {
    setSetting.mutate({ key, value });
  };
  const weekStart = settings?.first_day_of_week === 'sunday' ? 'sunday' : 'monday';
  return (
    <>
      <Field label="Base currency">
        <SelectInput
          value={settings?.base_currency || 'usd'}
          onValueChange={set('base_currency')}
          options={CURRENCY_OPTIONS}
        />
      </Field>
      <Field label="Number format">
        <SelectInput
          value={numberFormatOf(settings?.number_format)}
          onValueChange={set('number_format')}
          options={NUMBER_FORMAT_OPTIONS}
        />
      </Field>
      <Field label="First day of week" group>
        <SegmentedChoice
          value={weekStart}
          onValueChange={set('first_day_of_week')}
          options={WEEK_STARTS}
        />
      </Field>
      <Field label="Date format">
        <SelectInput
          value={dateFormatOf(settings?.date_format)}
          onValueChange={set('date_format')}
          options={DATE_FORMAT_CHOICES}
        />
      </Field>
    </>
  );
}
