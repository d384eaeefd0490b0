import { changeFeed } from './changeFeed';
import { bridgeAnswer } from './http';

/**
 * Sends one bound operation with its positional arguments. The answer is whatever the backend
 * sent; the typed client (`api`) names what each operation answers. A write resolves once the
 * change it announced has been applied, so the screens showing that data have read it again.
 */
export async function callOperation(
  service: string,
  method: string,
  args: unknown[],
): Promise<unknown> {
  const path = `/api/call/${encodeURIComponent(service)}/${encodeURIComponent(method)}`;
  const { result, changed } = await bridgeAnswer(path, { method: 'POST', body: args });
  if (changed !== undefined) await changeFeed.receive(changed);
  return result;
}
