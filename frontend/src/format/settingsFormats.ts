import type { SettingsMap } from '../api/records';
import { dateFormatOf, type DateFormat } from './dates';
import { numberFormatOf, type NumberFormat } from './numberFormat';

export interface DisplayFormats {
  numberFormat: NumberFormat;
  dateFormat: DateFormat;
}

/** The display preferences within the settings map (defaults while settings are unknown). */
export function displayFormats(settings: SettingsMap | null | undefined): DisplayFormats {
  return {
    numberFormat: numberFormatOf(settings?.number_format),
    dateFormat: dateFormatOf(settings?.date_format),
  };
}
