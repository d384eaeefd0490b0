import type { QueryClient } from '@tanstack/react-query';
import { queryKeys as k } from './keys';

/**
 * After an account was deleted: its own reads (header, register, statement mapping) leave the
 * cache, which could only read them again in vain.
 */
export function forgetAccount(client: QueryClient, accountId: string): void {
  // The header and the register share one family, as do the mapping and its preview.
  for (const prefix of [k.accountHeader.all, k.importConfig.all]) {
    client.removeQueries({ queryKey: [...prefix, accountId] });
  }
}
