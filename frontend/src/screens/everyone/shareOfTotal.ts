import { percent } from '../../format/text';

/**
 * A profile's part of the combined net worth, "42% of total"; a dash when the total is zero or
 * below, where a share means nothing (−71% of a debt reads as a loss that is not there).
 */
export function shareOfTotal(part: number, total: number): string {
  if (!(total > 0)) return '—';
  return `${percent((part / total) * 100)} of total`;
}
