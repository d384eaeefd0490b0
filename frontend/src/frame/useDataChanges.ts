import { useQueryClient } from '@tanstack/react-query';
import { useEffect } from 'react';
import { changeFeed } from '../bridge/changeFeed';
import { onEvent } from '../bridge/events';
import { applyChange } from '../query/families';

/**
 * Applies every change the backend announces, with a write's answer or on the event stream
 * ("data:changed": this window's writes, other windows' and long imports'), to the page's cache.
 */
export function useDataChanges(): void {
  const client = useQueryClient();
  useEffect(() => {
    const stopApplying = changeFeed.applyWith((change) => applyChange(client, change));
    const stopListening = onEvent('data:changed', (data) => {
      void changeFeed.receive(data);
    });
    return () => {
      stopListening();
      stopApplying();
    };
  }, [client]);
}
