// The backend's resident memory in browser mode over a generated ledger: idle after start-up,
// then the peak after every profile's views, every account's header and first register page,
// and the register searches, then idle again. Targets: peak under 60 MB, idle under 40 MB.
// Usage: node bench/serve-memory.mjs BINARY LEDGER_DB
// The file is copied, so the generated ledger stays as it was.
import { copyFile, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBackend } from '../tests/e2e/lib/backend.mjs';

const [binary, ledger] = process.argv.slice(2);
if (!binary || !ledger) {
  console.error('usage: node bench/serve-memory.mjs BINARY LEDGER_DB');
  process.exit(2);
}

const SEARCHES = ['coffee', '12.5', 'northwind', 'zzqx', 'ab'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function call(backend, service, method, args) {
  const reply = await backend.call(service, method, args);
  if (!reply.body.ok) throw new Error(`${service}.${method}: ${JSON.stringify(reply.body)}`);
  return reply.body.result;
}

// VmRSS and VmHWM of the process, in MB.
async function memory(pid) {
  const status = await readFile(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))[1]) / 1024;
  return { rss: field('VmRSS'), peak: field('VmHWM') };
}

const mb = (value) => `${value.toFixed(1)} MB`;

async function readEverything(run) {
  const now = new Date();
  const [year, month] = [now.getFullYear(), now.getMonth() + 1];
  let calls = 0;
  for (const profile of await call(run, 'Profiles', 'List', [])) {
    await call(run, 'Dashboard', 'View', [profile.id, year, month]);
    await call(run, 'BudgetView', 'View', [profile.id, year, month]);
    await call(run, 'Reports', 'CategoryTotals', [profile.id, '0000-01-01', '9999-12-31', []]);
    calls += 3;
    for (const account of await call(run, 'Accounts', 'ListByProfile', [profile.id])) {
      await call(run, 'AccountView', 'Header', [account.id]);
      await call(run, 'AccountView', 'Transactions', [account.id, '', 'all', 50, 0]);
      calls += 2;
      for (const text of SEARCHES) {
        await call(run, 'AccountView', 'Transactions', [account.id, text, 'all', 50, 0]);
        calls += 1;
      }
    }
  }
  await call(run, 'Everyone', 'View', [year, month]);
  return calls + 1;
}

const work = await mkdtemp(join(tmpdir(), 'fernbook-memory-'));
const db = join(work, 'ledger.db');
await copyFile(ledger, db);
const run = await startBackend(binary, { env: { FERNBOOK_DB: db } });
try {
  await sleep(2000);
  const idle = await memory(run.pid());
  const calls = await readEverything(run);
  const after = await memory(run.pid());
  await sleep(5000);
  const settled = await memory(run.pid());
  console.log(`idle after start-up: ${mb(idle.rss)} resident (target 40 MB)`);
  console.log(`after ${calls} calls: ${mb(after.rss)} resident, peak ${mb(after.peak)} (target 60 MB)`);
  console.log(`idle again after 5 s: ${mb(settled.rss)} resident`);
} finally {
  await run.stop();
  await rm(work, { recursive: true, force: true });
}
