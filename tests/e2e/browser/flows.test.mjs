// Browser mode end to end: the real backend, the embedded interface and Chromium.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { TOKEN } from '../lib/backend.mjs';
import { ARTIFACTS, recordPageEvents, waitForPageEvent } from '../lib/browser.mjs';
import { session } from '../lib/session.mjs';

describe('browser mode', () => {
  const run = session();

  async function newPage(t) {
    const context = await run.browser.newContext({ viewport: { width: 1280, height: 820 } });
    t.after(() => context.close());
    return context.newPage();
  }

  async function openApp(page) {
    await page.goto(run.backend.url);
    await page.getByRole('navigation', { name: 'Profiles' }).waitFor();
  }

  test('the page loads, reads App.Bootstrap and shows the frame in either theme', async (t) => {
    const page = await newPage(t);
    const bootstrap = page.waitForResponse((r) => r.url().endsWith('/api/call/App/Bootstrap'));
    await page.goto(run.backend.url);
    const reply = await bootstrap;
    assert.equal(reply.status(), 200);
    assert.equal((await reply.json()).ok, true);
    // A first start: onboarding, no frame yet.
    await page.getByRole('heading', { name: 'Welcome to Fernbook' }).waitFor();
    assert.equal(await page.getByTestId('loading').count(), 0);
    assert.ok(!page.url().includes('token'), 'the token leaves the address bar');
    assert.equal(await page.getByRole('navigation', { name: 'Profiles' }).count(), 0);

    // What the backend holds is what the frame shows, also after a reload (token kept).
    const onboarded = await run.backend.call('Onboarding', 'Complete', [
      {
        profile: { name: 'Household', color: '#3b82f6', base_currency: 'eur' },
        account: { name: 'Checking', type: 'checking', currency: 'eur', starting_balance: 1250 },
      },
    ]);
    assert.equal(onboarded.body.ok, true, JSON.stringify(onboarded.body));
    await page.reload();
    await page
      .getByRole('navigation', { name: 'Profiles' })
      .getByRole('button', { name: 'Household' })
      .waitFor();
    await page.getByRole('heading', { name: /, Household$/ }).waitFor();
    await page.screenshot({ path: join(ARTIFACTS, 'browser-light.png') });

    // The theme follows the system's appearance while the page lives.
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForFunction(() => document.documentElement.classList.contains('dark'));
    await page.screenshot({ path: join(ARTIFACTS, 'browser-dark.png') });
  });

  test('a failing call shows its exact message in an error toast for 4 seconds', async (t) => {
    // The backend refuses a wrong argument type with a message naming the problem.
    const refused = await run.backend.call('Updates', 'GetUpdateStatus', ['not a boolean']);
    assert.equal(refused.status, 400);
    const message = refused.body.error;
    assert.ok(typeof message === 'string' && message !== '');

    const page = await newPage(t);
    await page.addInitScript(() => {
      const seen = { shownAt: null, shownFor: null };
      window.__toast = seen;
      new MutationObserver(() => {
        const present = document.querySelector('[data-testid="toast"]') !== null;
        if (present && seen.shownAt === null) seen.shownAt = performance.now();
        if (!present && seen.shownAt !== null && seen.shownFor === null) {
          seen.shownFor = performance.now() - seen.shownAt;
        }
      }).observe(document, { childList: true, subtree: true });
    });
    // The page's own update-status read, sent with that wrong argument.
    await page.route('**/api/call/Updates/GetUpdateStatus', (route) =>
      route.continue({ postData: JSON.stringify(['not a boolean']) }),
    );
    await openApp(page);

    const toast = page.getByTestId('toast');
    await toast.waitFor();
    assert.equal(await toast.textContent(), message);
    assert.equal(await toast.getAttribute('data-kind'), 'error');
    await page.screenshot({ path: join(ARTIFACTS, 'browser-error-toast.png') });
    await toast.waitFor({ state: 'detached', timeout: 10_000 });
    const shownFor = await page.evaluate(() => window.__toast.shownFor);
    assert.ok(shownFor >= 3900 && shownFor <= 5000, `toast shown for ${shownFor} ms`);
  });

  test('an open-file dialog round trip through the in-page file browser', async (t) => {
    const folder = join(run.backend.home, 'statements');
    await mkdir(join(folder, 'archive'), { recursive: true });
    await writeFile(join(folder, 'March.CSV'), 'date,amount\n');
    await writeFile(join(folder, 'notes.txt'), 'x\n');
    await writeFile(join(folder, 'scan.pdf'), 'x\n');

    const page = await newPage(t);
    await recordPageEvents(page);
    await openApp(page);
    await waitForPageEvent(page, 'open');
    // Called from the page, as the import screen will call it.
    const pickFile = () =>
      page.evaluate(async (token) => {
        const reply = await fetch('/api/call/CsvImport/PickFile', {
          method: 'POST',
          headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json' },
          body: '[]',
        });
        return reply.json();
      }, TOKEN);

    const chosen = pickFile();
    const dialog = page.getByRole('dialog', { name: 'Choose a statement file' });
    await dialog.waitFor();
    // The backend's "shell:dialog" event reached the page's event stream.
    const [announced] = await waitForPageEvent(page, 'shell:dialog');
    const request = JSON.parse(announced.data);
    assert.equal(request.kind, 'open_file');
    assert.equal(request.title, 'Choose a statement file');
    assert.deepEqual(request.filters, [
      {
        name: 'Statements (*.csv, *.txt, *.ofx, *.qfx, *.qif, *.xml)',
        pattern: '*.csv;*.txt;*.ofx;*.qfx;*.qif;*.xml',
      },
      { name: 'CSV / text files', pattern: '*.csv;*.txt' },
      { name: 'All files', pattern: '*.*' },
    ]);
    assert.equal(await dialog.getByRole('heading').textContent(), 'Choose a statement file');

    const location = dialog.getByRole('textbox', { name: 'Folder', exact: true });
    await location.fill(folder);
    await location.press('Enter');
    const entries = dialog.getByRole('listbox', { name: 'Folder contents' }).getByRole('option');
    await entries.filter({ hasText: 'March.CSV' }).waitFor();
    // Folders first; the filter ignores case and hides the PDF.
    assert.deepEqual(await entries.allTextContents(), ['archive', 'March.CSV', 'notes.txt']);
    await page.screenshot({ path: join(ARTIFACTS, 'browser-file-dialog.png') });
    await entries.filter({ hasText: 'March.CSV' }).dblclick();
    assert.deepEqual(await chosen, { ok: true, result: join(folder, 'March.CSV') });
    await dialog.waitFor({ state: 'detached' });

    const cancelled = pickFile();
    await dialog.waitFor();
    await page.keyboard.press('Escape');
    assert.deepEqual(await cancelled, { ok: true, result: '' });
    await dialog.waitFor({ state: 'detached' });
  });
});
