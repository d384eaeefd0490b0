import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { onEvent } from '../bridge/events';
import { readBack } from '../query/families';

/** Fresh rates change every converted figure on screen: re-read them when the backend says so. */
export function useFxUpdates(): void {
  const client = useQueryClient();
  useEffect(
    () =>
      onEvent('fx:updated', () => {
        void readBack(client, ['fx']);
      }),
    [client],
  );
}
