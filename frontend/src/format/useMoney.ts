import { useCallback } from 'react';
import { money } from './money';
import { useDisplayFormats } from './useDisplayFormats';

/** `money` in the user's number format. */
export function useMoney(): (value: number, currency: string) => string {
  const { numberFormat } = useDisplayFormats();
  return useCallback(
    (value: number, currency: string) => money(value, currency, numberFormat),
    [numberFormat],
  );
}
