import { useQuery } from '@tanstack/react-query';
import { settingsQuery } from '../query/reads';
import { displayFormats, type DisplayFormats } from './settingsFormats';

/** The user's number and date formats (the defaults until the settings have been read). */
export function useDisplayFormats(): DisplayFormats {
  const { data } = useQuery({ ...settingsQuery, select: displayFormats });
  return data ?? displayFormats(undefined);
}
