// @vitest-environment jsdom
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeEach, describe, expect, it } from 'vitest';

const html = readFileSync(join(__dirname, '../../index.html'), 'utf8');
const MARKER = '<!--fernbook-storage-->';

/** Runs the page head's classic scripts as the backend serves them: storage injected at the marker. */
function loadHead(storage: Record<string, string> | null) {
  const served =
    storage === null
      ? html
      : html.replace(
          MARKER,
          `<script>window.__FERNBOOK_STORAGE__=${JSON.stringify(storage)}</script>`,
        );
  const head = /<head>([\s\S]*)<\/head>/.exec(served)?.[1] ?? '';
  delete window.__FERNBOOK_STORAGE__;
  // The test environment runs inline scripts as a browser would.
  for (const [, code] of head.matchAll(/<script>([\s\S]*?)<\/script>/g)) {
    const script = document.createElement('script');
    script.textContent = code ?? '';
    document.head.appendChild(script);
    script.remove();
  }
}

describe('index.html before first paint', () => {
  beforeEach(() => {
    document.documentElement.className = '';
  });

  it('has the storage marker ahead of the module script', () => {
    expect(html.indexOf(MARKER)).toBeGreaterThan(-1);
    expect(html.indexOf(MARKER)).toBeLessThan(html.indexOf('type="module"'));
  });

  it.each([
    [{ 'theme-dark': '1' }, true],
    [{ 'theme-dark': '0' }, false],
    [{}, false],
    [null, false],
  ])('storage %j paints dark = %s', (storage, dark) => {
    loadHead(storage);
    expect(document.documentElement.classList.contains('dark')).toBe(dark);
  });
});
