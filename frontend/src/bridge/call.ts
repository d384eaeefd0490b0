import { bridgeRequest } from './http';

/**
 * Sends one bound operation with its positional arguments. The answer is whatever the backend
 * sent; the typed client (`api`) names what each operation answers.
 */
export function callOperation(service: string, method: string, args: unknown[]): Promise<unknown> {
  const path = `/api/call/${encodeURIComponent(service)}/${encodeURIComponent(method)}`;
  return bridgeRequest(path, { method: 'POST', body: args });
}
