// The page's files on the loopback, and the page's load in Chromium: for each file the first
// screen fetches, its bytes and the time to fetch it as sent plain, as gzip and as brotli; then
// the page loaded afresh (an empty cache, as the window does at every start) and reloaded, from
// the navigation's start to the first screen painted, with the browser's own Accept-Encoding
// and with it set to identity (the bridge then sends the plain bytes). Runs interleave over the
// programs given, so that they share the machine's load alike; the figures are medians.
// Usage: node bench/page-load.mjs [RUNS] BINARY [BINARY...]   (default 16 runs)
import http from 'node:http';
import { launchBrowser } from '../tests/e2e/lib/browser.mjs';
import { startBackend } from '../tests/e2e/lib/backend.mjs';

const args = process.argv.slice(2);
const runs = /^\d+$/.test(args[0] ?? '') ? Number(args.shift()) : 16;
if (args.length === 0) {
  console.error('usage: node bench/page-load.mjs [RUNS] BINARY [BINARY...]');
  process.exit(2);
}
const FETCHES = 20;
const ENCODINGS = ['identity', 'gzip', 'br'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// One GET as the bytes arrive, never decoded: its size, its Content-Encoding and its time.
function fetchRaw(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const request = http.get(url, { headers: { 'Accept-Encoding': acceptEncoding } }, (reply) => {
      let bytes = 0;
      reply.on('data', (chunk) => {
        bytes += chunk.length;
      });
      reply.on('end', () => {
        const ms = Number(process.hrtime.bigint() - started) / 1e6;
        resolve({ bytes, ms, encoding: reply.headers['content-encoding'] ?? 'identity' });
      });
    });
    request.on('error', reject);
  });
}

async function onboard(backend) {
  const reply = await backend.call('Onboarding', 'Complete', [
    {
      profile: { name: 'Bench', color: '#7a8aa8', base_currency: 'usd' },
      account: { name: 'Checking', type: 'checking', currency: 'usd', starting_balance: 100 },
    },
  ]);
  if (!reply.body.ok) throw new Error(`onboarding: ${JSON.stringify(reply.body)}`);
}

// A page that records when the first screen is painted, as the window hears of it.
async function openPage(browser, acceptEncoding) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 820 } });
  const page = await context.newPage();
  if (acceptEncoding) {
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.setExtraHTTPHeaders', {
      headers: { 'Accept-Encoding': acceptEncoding },
    });
  }
  await page.addInitScript(() => {
    window.webkit = {
      messageHandlers: {
        fernbook: {
          postMessage: () => {
            window.__firstScreenMs = performance.now();
          },
        },
      },
    };
  });
  return { context, page };
}

async function timeToFirstScreen(page, navigate) {
  const encodings = new Set();
  const onResponse = (response) => {
    if (response.url().includes('/assets/')) {
      encodings.add(response.headers()['content-encoding'] ?? 'identity');
    }
  };
  page.on('response', onResponse);
  await navigate();
  await page.waitForFunction(() => window.__firstScreenMs !== undefined, null, { timeout: 30000 });
  page.off('response', onResponse);
  return { ms: await page.evaluate(() => window.__firstScreenMs), encodings };
}

const browser = await launchBrowser();
const programs = [];
try {
  for (const binary of args) {
    const backend = await startBackend(binary);
    await onboard(backend);
    programs.push({ binary, backend, times: {} });
  }

  // The files of the first screen, as a fresh page of each program fetches them (builds of
  // other interfaces name their files apart).
  const filesOf = async (program) => {
    const files = new Set();
    const { context, page } = await openPage(browser);
    page.on('request', (request) => {
      const path = new URL(request.url()).pathname;
      if (path.startsWith('/assets/') || path === '/') files.add(path);
    });
    await timeToFirstScreen(page, () => page.goto(program.backend.url));
    await context.close();
    return files;
  };

  for (const program of programs) {
    console.log(`== ${program.binary}: the first screen's files (median of ${FETCHES} fetches)`);
    const rows = [];
    for (const path of await filesOf(program)) {
      const row = { path, cells: {} };
      for (const encoding of ENCODINGS) {
        const samples = [];
        for (let i = 0; i < FETCHES; i++) {
          samples.push(await fetchRaw(program.backend.origin + path, encoding));
        }
        row.cells[encoding] = {
          bytes: samples[0].bytes,
          sent: samples[0].encoding,
          ms: median(samples.map((s) => s.ms)),
        };
      }
      rows.push(row);
    }
    rows.sort((a, b) => b.cells.identity.bytes - a.cells.identity.bytes);
    const header = ['file'.padEnd(44)];
    for (const encoding of ENCODINGS) header.push(`${encoding} bytes`.padStart(16), 'ms'.padStart(7));
    console.log(header.join(' '));
    const totals = Object.fromEntries(ENCODINGS.map((e) => [e, { bytes: 0, ms: 0 }]));
    for (const row of rows) {
      const line = [row.path.slice(0, 44).padEnd(44)];
      for (const encoding of ENCODINGS) {
        const cell = row.cells[encoding];
        const marked = cell.sent === encoding ? '' : ` (${cell.sent === 'identity' ? 'plain' : cell.sent})`;
        line.push(`${cell.bytes}${marked}`.padStart(16), cell.ms.toFixed(2).padStart(7));
        totals[encoding].bytes += cell.bytes;
        totals[encoding].ms += cell.ms;
      }
      console.log(line.join(' '));
    }
    const total = [`all ${rows.length} files`.padEnd(44)];
    for (const encoding of ENCODINGS) {
      total.push(String(totals[encoding].bytes).padStart(16), totals[encoding].ms.toFixed(2).padStart(7));
    }
    console.log(total.join(' '));
  }

  // Fresh load and reload, each program with the browser's encodings and with identity only.
  const modes = [
    { name: 'browser encodings', acceptEncoding: undefined },
    { name: 'identity only', acceptEncoding: 'identity' },
  ];
  for (const program of programs) {
    program.pages = [];
    for (const mode of modes) {
      program.pages.push({ mode, ...(await openPage(browser, mode.acceptEncoding)), load: [], reload: [], sent: new Set() });
    }
  }
  for (let run = 0; run < runs; run++) {
    for (const program of programs) {
      for (const view of program.pages) {
        // A fresh load: a new context has an empty cache.
        await view.context.close();
        Object.assign(view, await openPage(browser, view.mode.acceptEncoding));
        const fresh = await timeToFirstScreen(view.page, () => view.page.goto(program.backend.url));
        view.load.push(fresh.ms);
        const again = await timeToFirstScreen(view.page, () => view.page.reload());
        view.reload.push(again.ms);
        for (const e of fresh.encodings) view.sent.add(e);
      }
    }
  }
  console.log(`== the page in Chromium, navigation start to first screen painted (median of ${runs})`);
  console.log(`${'program'.padEnd(40)} ${'Accept-Encoding'.padEnd(18)} ${'sent'.padEnd(14)} ${'load ms'.padStart(8)} ${'reload ms'.padStart(10)}`);
  for (const program of programs) {
    for (const view of program.pages) {
      console.log(
        `${program.binary.slice(-40).padEnd(40)} ${view.mode.name.padEnd(18)} ${[...view.sent].join(',').padEnd(14)} ${median(view.load).toFixed(0).padStart(8)} ${median(view.reload).toFixed(0).padStart(10)}`,
      );
    }
  }
} finally {
  for (const program of programs) await program.backend.stop();
  await browser.close();
}
