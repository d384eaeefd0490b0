import { callOperation } from '../bridge/call';
import { fillAnswer } from './answers';
import { answerShapes, type Operations } from './operations';

type Client<Methods> = {
  [M in keyof Methods]: Methods[M] extends (...args: infer A) => infer R
    ? (...args: A) => Promise<R>
    : never;
};

/** The backend's operations as typed functions: `api.Accounts.Create(input)`. */
export type Api = { [S in keyof Operations]: Client<Operations[S]> };

export type Send = (service: string, method: string, args: unknown[]) => Promise<unknown>;

/**
 * Builds the typed client over a transport. Every `api.Service.Method(...args)` sends the
 * service and method names with the arguments in order; the operation table gives the types.
 * Lists and maps the backend sent as null for empty ones arrive as [] and {}.
 */
export function createApi(send: Send): Api {
  const services = new Map<string, object>();
  const service = (name: string) =>
    new Proxy(
      {},
      {
        get: (_target, method) =>
          typeof method === 'string'
            ? async (...args: unknown[]) =>
                fillAnswer(await send(name, method, args), `${name}.${method}`, answerShapes)
            : undefined,
      },
    );
  return new Proxy({} as Api, {
    get: (_target, name) => {
      if (typeof name !== 'string') return undefined;
      let client = services.get(name);
      if (!client) {
        client = service(name);
        services.set(name, client);
      }
      return client;
    },
  });
}

export const api: Api = createApi(callOperation);
