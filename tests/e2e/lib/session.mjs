// One backend and one browser for a test file: started before its first test, stopped after its
// last. The returned object's fields are set once the file's `before` has run.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { startBackend } from './backend.mjs';
import { launchBrowser } from './browser.mjs';

/**
 * `seed(backend)` may fill the new database first and return what the tests need of it; `env()`
 * may return variables for the program's environment (see startBackend).
 */
export function session({ seed, env } = {}) {
  const current = { backend: null, browser: null, seeded: null };
  before(async () => {
    const binary = process.env.FERNBOOK_BINARY;
    assert.ok(binary, 'FERNBOOK_BINARY names the program under test');
    current.browser = await launchBrowser();
    current.backend = await startBackend(binary, {
      env: env ? await env() : {},
    });
    current.seeded = seed ? await seed(current.backend) : null;
  });
  after(async () => {
    await current.browser?.close();
    await current.backend?.stop();
  });
  return current;
}
