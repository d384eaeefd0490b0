import { bridgeRequest } from './http';

/**
 * Calls a bound backend operation with positional arguments. The result is trusted to have the
 * shape the caller names: the backend's records are the contract, not validated here.
 */
export function call<T>(service: string, method: string, ...args: unknown[]): Promise<T> {
  const path = `/api/call/${encodeURIComponent(service)}/${encodeURIComponent(method)}`;
  return bridgeRequest(path, { method: 'POST', body: args }) as Promise<T>;
}
