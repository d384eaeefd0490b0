import { shellStorage, type ShellStorage } from '../../shell/storage';
import { DEFAULT_PRESET, isPeriodPreset, type DateRange, type PeriodPreset } from './periods';

export const REPORT_FILTERS_KEY = 'fernbook:report-filters';
const VERSION = 1;

/** "all" keeps including categories added later; a list is exactly what the user picked. */
export type RememberedCategories = 'all' | string[];

export interface ReportFilters {
  preset: PeriodPreset;
  /** The range of "Custom range", kept while another preset is chosen. */
  custom: DateRange | null;
  categories: RememberedCategories;
}

export const DEFAULT_FILTERS: ReportFilters = {
  preset: DEFAULT_PRESET,
  custom: null,
  categories: 'all',
};

interface Stored {
  version: typeof VERSION;
  profiles: Record<string, ReportFilters>;
}

function isRange(value: unknown): value is DateRange {
  const range = value as DateRange | null;
  return (
    typeof range === 'object' &&
    range !== null &&
    typeof range.start === 'string' &&
    typeof range.end === 'string'
  );
}

function readAll(storage: ShellStorage): Record<string, unknown> {
  try {
    const stored = JSON.parse(storage.get(REPORT_FILTERS_KEY) ?? 'null') as Partial<Stored> | null;
    if (stored?.version !== VERSION || typeof stored.profiles !== 'object') return {};
    return stored.profiles ?? {};
  } catch {
    return {};
  }
}

/** The profile's remembered filters; anything missing or malformed falls back to the default. */
export function loadFilters(
  profileId: string,
  storage: ShellStorage = shellStorage,
): ReportFilters {
  const entry = readAll(storage)[profileId];
  if (typeof entry !== 'object' || entry === null) return DEFAULT_FILTERS;
  const { preset, custom, categories } = entry as Partial<ReportFilters>;
  return {
    preset: isPeriodPreset(preset) ? preset : DEFAULT_PRESET,
    custom: isRange(custom) ? custom : null,
    categories:
      Array.isArray(categories) && categories.every((id) => typeof id === 'string')
        ? categories
        : 'all',
  };
}

export function saveFilters(
  profileId: string,
  filters: ReportFilters,
  storage: ShellStorage = shellStorage,
): Promise<void> {
  const stored: Stored = {
    version: VERSION,
    profiles: { ...(readAll(storage) as Record<string, ReportFilters>), [profileId]: filters },
  };
  return storage.set(REPORT_FILTERS_KEY, JSON.stringify(stored));
}

/**
 * The ids to select now: "all" is every category. Ids deleted since are dropped, and when that
 * leaves none, every category is selected again; a list the user emptied stays empty.
 */
export function selectedIds(
  remembered: RememberedCategories,
  allIds: readonly string[],
): Set<string> {
  if (remembered === 'all') return new Set(allIds);
  const existing = new Set(allIds);
  const kept = remembered.filter((id) => existing.has(id));
  return new Set(kept.length === 0 && remembered.length > 0 ? allIds : kept);
}

/** What to remember of a selection: "all" when it holds every category. */
export function rememberedCategories(
  selected: ReadonlySet<string>,
  allIds: readonly string[],
): RememberedCategories {
  if (allIds.length > 0 && allIds.every((id) => selected.has(id))) return 'all';
  return allIds.filter((id) => selected.has(id));
}
