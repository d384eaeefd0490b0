import type { SettingsMap } from '../api/records';
import { dateFormatOf, type DateFormat } from './dates';
import { numberFormatOf, type NumberFormat } from './numberFormat';

export interface DisplayFormats {
  numberFormat: NumberFormat;
  dateFormat: DateFormat;
  /** The calendar's first column: 0 Sunday, 1 Monday (the default). */
  weekStartsOn: 0 | 1;
}

/** The display preferences within the settings map (defaults while settings are unknown). */
export function displayFormats(settings: SettingsMap | null | undefined): DisplayFormats {
  return {
    numberFormat: numberFormatOf(settings?.number_format),
    dateFormat: dateFormatOf(settings?.date_format),
    weekStartsOn: settings?.first_day_of_week === 'sunday' ? 0 : 1,
  };
}
