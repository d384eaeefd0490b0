import { authHeader } from './token';

interface Reply {
  ok: boolean;
  result?: unknown;
  error?: unknown;
}

const UNREACHABLE = 'Could not reach Fernbook. Please check that the app is still running.';

function isReply(body: unknown): body is Reply {
  return typeof body === 'object' && body !== null && typeof (body as Reply).ok === 'boolean';
}

/**
 * Sends one authorised request to the bridge and unwraps its `{ok, result|error}` envelope.
 * Rejects with the backend's own message, so public errors reach the user word for word.
 */
export async function bridgeRequest(
  url: string,
  init: { method: 'GET' | 'POST'; body?: unknown } = { method: 'GET' },
): Promise<unknown> {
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
    throw new Error(UNREACHABLE);
  }

  const unexpected = new Error(`Unexpected reply from Fernbook (HTTP ${response.status}).`);
  let text: string;
  try {
    text = await response.text();
  } catch {
    throw new Error(UNREACHABLE);
  }
  // Shell endpoints that only acknowledge may answer with an empty body.
  if (text === '' && response.ok) return null;
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    throw unexpected;
  }
  if (!isReply(body)) throw unexpected;
  if (!body.ok) {
    const { error } = body;
    throw new Error(
      typeof error === 'string' && error !== ''
        ? error
        : `Request failed (HTTP ${response.status}).`,
    );
  }
  return body.result ?? null;
}
