/** "all" selects the combined view of every profile. */
export const ALL_PROFILES = 'all';

import type { YearMonth } from '../format/dates';

/** The screen the main area shows. */
export type View =
  | { kind: 'dashboard' }
  /** `found`: a transaction of the account to scroll to and highlight in its register. */
  | { kind: 'account'; id: string; found?: string }
  | { kind: 'asset'; id: string }
  /** Without a month: the current one. */
  | { kind: 'budget'; month?: YearMonth }
  | { kind: 'reports'; id?: ReportId }
  | { kind: 'settings' };

export type ReportId = 'spending_by_category';
