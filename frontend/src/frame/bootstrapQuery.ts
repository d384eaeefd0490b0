import { queryOptions } from '@tanstack/react-query';
import type { BootstrapDto } from '../api/records';
import { call } from '../bridge/call';
import { queryKeys } from '../query/keys';

export const bootstrapQuery = queryOptions({
  queryKey: queryKeys.bootstrap(),
  queryFn: () => call<BootstrapDto>('App', 'Bootstrap'),
  meta: { errorPrefix: 'Bootstrap failed: ' },
});
