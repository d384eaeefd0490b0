import { queryOptions } from '@tanstack/react-query';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';

export function everyoneQuery(year: number, month: number) {
  return queryOptions({
    queryKey: queryKeys.everyone(year, month),
    queryFn: () => api.Everyone.View(year, month),
  });
}
