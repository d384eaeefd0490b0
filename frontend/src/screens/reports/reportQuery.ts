import { queryOptions } from '@tanstack/react-query';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';
import type { DateRange } from './periods';

export function reportQuery(profileId: string, { start, end }: DateRange, ids: string[]) {
  return queryOptions({
    queryKey: queryKeys.report(profileId, start, end, ids),
    queryFn: () => api.Reports.CategoryTotals(profileId, start, end, ids),
  });
}
