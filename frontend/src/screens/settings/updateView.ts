import type { UpdateStatus } from '../../api/records';

const RECHECK_AFTER_MS = 60 * 60 * 1000;

/** Whether showing the section should read the status again (the backend checks at most hourly). */
export function needsRecheck(status: UpdateStatus, now: Date): boolean {
  if (status.state === 'development' || status.state === 'checking') return false;
  const last = Date.parse(status.lastSuccessAt);
  return Number.isNaN(last) || now.getTime() - last > RECHECK_AFTER_MS;
}

export type CheckButton = 'Try again' | 'Check for updates' | 'Check again';

export interface UpdateView {
  version: string;
  /** The newer release, when there is one. */
  available: string | null;
  upToDate: boolean;
  failed: boolean;
  /** The button that forces a check, if this state has one. */
  check: CheckButton | null;
}

/** What the updates section says about a status. */
export function updateView(status: UpdateStatus): UpdateView {
  const development = status.state === 'development';
  const failed = status.state === 'failed';
  const available = status.available && !development ? status.latestVersion : null;
  const check: Partial<Record<UpdateStatus['state'], CheckButton>> = {
    failed: 'Try again',
    current: 'Check for updates',
    available: 'Check again',
  };
  return {
    version: development ? 'Development build' : status.currentVersion,
    available,
    upToDate: available === null && !failed && !development,
    failed,
    check: check[status.state] ?? null,
  };
}
