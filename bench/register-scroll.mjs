// Scrolling the account register in Chromium over a generated ledger: the time of each frame
// while scrolling through 2,000 rows (pages read on the way), and the page's JavaScript heap
// once 5,000 rows are loaded. Targets: no frame over 50 ms, heap under 100 MB.
// Usage: node bench/register-scroll.mjs BINARY LEDGER_DB
// The ledger's busiest account is used (generate_ledger puts it first); the file is copied.
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBackend } from '../tests/e2e/lib/backend.mjs';
import { launchBrowser } from '../tests/e2e/lib/browser.mjs';

const [binary, ledger] = process.argv.slice(2);
if (!binary || !ledger) {
  console.error('usage: node bench/register-scroll.mjs BINARY LEDGER_DB');
  process.exit(2);
}

async function call(backend, service, method, args) {
  const reply = await backend.call(service, method, args);
  if (!reply.body.ok) throw new Error(`${service}.${method}: ${JSON.stringify(reply.body)}`);
  return reply.body.result;
}

// A copy, so the generated file stays as it was.
const work = await mkdtemp(join(tmpdir(), 'fernbook-scroll-'));
const db = join(work, 'ledger.db');
await copyFile(ledger, db);
const browser = await launchBrowser();
const run = await startBackend(binary, { env: { FERNBOOK_DB: db } });
try {
  await measure(run);
} finally {
  await run.stop();
  await browser.close();
  await rm(work, { recursive: true, force: true });
}

async function measure(run) {
  const profiles = await call(run, 'Profiles', 'List', []);
  let busiest = null;
  for (const profile of profiles) {
    for (const account of (await call(run, 'Accounts', 'ListByProfile', [profile.id])) ?? []) {
      const header = await call(run, 'AccountView', 'Header', [account.id]);
      if (!busiest || header.txn_count > busiest.count) {
        busiest = { profile, account, count: header.txn_count };
      }
    }
  }
  console.log(`account "${busiest.account.name}": ${busiest.count} transactions`);
  // The generated file has profiles but was never onboarded through the page.
  await call(run, 'AppSettings', 'Set', ['onboarded', 'true']);
  await call(run, 'App', 'SetActiveProfile', [busiest.profile.id]);

  const context = await browser.newContext({ viewport: { width: 1280, height: 820 } });
  const page = await context.newPage();
  let loaded = 0;
  page.on('response', async (response) => {
    if (response.url().endsWith('/api/call/AccountView/Transactions')) {
      const [, , , , offset] = response.request().postDataJSON();
      loaded = Math.max(loaded, offset + ((await response.json()).result?.length ?? 0));
    }
  });
  await page.goto(run.url);
  await page
    .getByRole('region', { name: 'Accounts' })
    .getByRole('button', { name: new RegExp(`^${busiest.account.name} `) })
    .click();
  const body = page.getByRole('table', { name: 'Transactions' }).getByRole('rowgroup').nth(1);
  await body.getByRole('row').first().waitFor();

  // 2,000 rows of 49 px, scrolled by a steady 147 px (three rows) each frame, as a fast wheel.
  const frames = await body.evaluate(
    (el, { rows, step }) =>
      new Promise((resolve) => {
        const times = [];
        let last = performance.now();
        const target = rows * 49;
        function frame(now) {
          times.push(now - last);
          last = now;
          if (el.scrollTop >= target || times.length > 20000) return resolve(times.slice(1));
          el.scrollTop += step;
          requestAnimationFrame(frame);
        }
        requestAnimationFrame(frame);
      }),
    { rows: 2000, step: 147 },
  );
  frames.sort((a, b) => a - b);
  const over = frames.filter((t) => t > 50).length;
  const pct = (p) => frames[Math.min(frames.length - 1, Math.floor(frames.length * p))];
  console.log(
    `scrolling 2,000 rows: ${frames.length} frames, median ${pct(0.5).toFixed(1)} ms, ` +
      `p95 ${pct(0.95).toFixed(1)} ms, max ${frames.at(-1).toFixed(1)} ms, ${over} over 50 ms`,
  );

  while (loaded < 5000) {
    await body.evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(500);
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');
  console.log(`JavaScript heap after ${loaded} rows: ${(usedSize / 1048576).toFixed(1)} MB`);
  await context.close();
}
