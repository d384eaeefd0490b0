import { authHeader } from './token';

interface Reply {
  ok: boolean;
  result?: unknown;
  error?: unknown;
  kind?: unknown;
  changed?: unknown;
}

/**
 * What kind of failure a request met, as the backend says beside its text: a message for the
 * user, a request refused as it stands, or a fault of ours (the text is then the generic one).
 */
export type ErrorKind = 'public' | 'validation' | 'internal';

const UNREACHABLE = 'Could not reach Fernbook. Please check that the app is still running.';
const KINDS: readonly string[] = ['public', 'validation', 'internal'] satisfies ErrorKind[];

function isReply(body: unknown): body is Reply {
  return typeof body === 'object' && body !== null && typeof (body as Reply).ok === 'boolean';
}

function kindOf(kind: unknown): ErrorKind {
  return typeof kind === 'string' && KINDS.includes(kind) ? (kind as ErrorKind) : 'internal';
}

/** A failed request: an Error with the backend's own text as its message, and its kind. */
export type BridgeError = Error & { readonly kind: ErrorKind };

function bridgeError(message: string, kind: ErrorKind): BridgeError {
  const error = new Error(message);
  // Not enumerable: to whatever shows or compares it, the rejection stays a plain Error.
  Object.defineProperty(error, 'kind', { value: kind, enumerable: false });
  return error as BridgeError;
}

/** The kind of a rejection: the backend's for a failed request, internal for anything else. */
export function errorKind(reason: unknown): ErrorKind {
  const kind: unknown = reason instanceof Error ? (reason as Partial<BridgeError>).kind : undefined;
  return kindOf(kind);
}

/** A successful reply's result, and the change a write announces with it. */
export interface Answer {
  result: unknown;
  changed?: unknown;
}

/**
 * Sends one authorised request to the bridge and unwraps its `{ok, result|error}` envelope.
 * Rejects with the backend's own message (and its kind, see BridgeError), so public errors
 * reach the user word for word.
 */
export async function bridgeAnswer(
  url: string,
  init: { method: 'GET' | 'POST'; body?: unknown } = { method: 'GET' },
): Promise<Answer> {
  let response: Response;
  try {
    response = await fetch(url, {
      method: init.method,
      headers: {
        ...authHeader(),
        ...(init.body === undefined ? {} : { 'Content-Type': 'application/json' }),
      },
      body: init.body === undefined ? undefined : JSON.stringify(init.body),
    });
  } catch {
    throw bridgeError(UNREACHABLE, 'internal');
  }

  const unexpected = bridgeError(
    `Unexpected reply from Fernbook (HTTP ${response.status}).`,
    'internal',
  );
  let text: string;
  try {
    text = await response.text();
  } catch {
    throw bridgeError(UNREACHABLE, 'internal');
  }
  // Shell endpoints that only acknowledge may answer with an empty body.
  if (text === '' && response.ok) return { result: null };
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    throw unexpected;
  }
  if (!isReply(body)) throw unexpected;
  if (!body.ok) {
    const { error } = body;
    throw bridgeError(
      typeof error === 'string' && error !== ''
        ? error
        : `Request failed (HTTP ${response.status}).`,
      kindOf(body.kind),
    );
  }
  return { result: body.result ?? null, changed: body.changed };
}

/** The result of one authorised request (see bridgeAnswer). */
export async function bridgeRequest(
  url: string,
  init?: { method: 'GET' | 'POST'; body?: unknown },
): Promise<unknown> {
  return (await bridgeAnswer(url, init)).result;
}
