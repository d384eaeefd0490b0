/** "all" selects the combined view of every profile. */
export const ALL_PROFILES = 'all';

/** The screen the main area shows. */
export type View =
  | { kind: 'dashboard' }
  | { kind: 'account'; id: string }
  | { kind: 'asset'; id: string }
  | { kind: 'budget' }
  | { kind: 'reports'; id?: ReportId }
  | { kind: 'settings' };

export type ReportId = 'spending_by_category';
