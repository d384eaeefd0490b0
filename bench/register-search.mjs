// The register's search in Chromium as a person types it: a word typed key by key into the
// busiest account's search field, 90 ms between keys, and the time from the last key to the
// register drawing its rows again. Runs interleave over the programs given, so that they
// share the machine's load alike; the figures are medians.
// Usage: node bench/register-search.mjs [RUNS] LEDGER_DB BINARY [BINARY...]   (default 16 runs)
// The ledger's busiest account is used; the file is copied for each program.
import { copyFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startBackend } from "../tests/e2e/lib/backend.mjs";
import { launchBrowser } from "../tests/e2e/lib/browser.mjs";

const args = process.argv.slice(2);
const runs = /^\d+$/.test(args[0] ?? "") ? Number(args.shift()) : 16;
const [ledger, ...binaries] = args;
if (!ledger || binaries.length === 0) {
  console.error(
    "usage: node bench/register-search.mjs [RUNS] LEDGER_DB BINARY [BINARY...]",
  );
  process.exit(2);
}
const WORDS = ["coffee", "espresso"];
const KEY_GAP_MS = 90;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function call(backend, service, method, callArgs) {
  const reply = await backend.call(service, method, callArgs);
  if (!reply.body.ok)
    throw new Error(`${service}.${method}: ${JSON.stringify(reply.body)}`);
  return reply.body.result;
}

// The register of the ledger's busiest account, open in a page of its own.
async function openRegister(browser, backend) {
  const profiles = await call(backend, "Profiles", "List", []);
  let busiest = null;
  for (const profile of profiles) {
    for (const account of (await call(backend, "Accounts", "ListByProfile", [
      profile.id,
    ])) ?? []) {
      const header = await call(backend, "AccountView", "Header", [account.id]);
      if (!busiest || header.txn_count > busiest.count) {
        busiest = { profile, account, count: header.txn_count };
      }
    }
  }
  // The generated file has profiles but was never onboarded through the page.
  await call(backend, "AppSettings", "Set", ["onboarded", "true"]);
  await call(backend, "App", "SetActiveProfile", [busiest.profile.id]);
  const context = await browser.newContext({
    viewport: { width: 1280, height: 820 },
  });
  const page = await context.newPage();
  await page.goto(backend.url);
  await page
    .getByRole("region", { name: "Accounts" })
    .getByRole("button", { name: new RegExp(`^${busiest.account.name} `) })
    .click();
  const body = page
    .getByRole("table", { name: "Transactions" })
    .getByRole("rowgroup")
    .nth(1);
  await body.getByRole("row").first().waitFor();
  return {
    context,
    page,
    body,
    search: page.getByRole("searchbox", { name: "Search transactions" }),
  };
}

// Types the word and answers the milliseconds from its last key to the register's rows drawn
// again, as the page measures them (the second and later runs find the answer in the page's
// cache, as a person retyping does). The field is cleared first and the unfiltered rows left to
// settle, so the next change of the rows is the search's.
async function typedSearch(view, word) {
  await view.search.fill("");
  await view.page.waitForTimeout(1000);
  await view.search.focus();
  const drawn = view.body.evaluate(
    (el, last) =>
      new Promise((resolve, reject) => {
        let keyAt = null;
        const field = document.activeElement;
        const onKey = (event) => {
          if (event.key === last) keyAt = performance.now();
        };
        field.addEventListener("keydown", onKey);
        const observer = new MutationObserver(() => {
          if (keyAt === null) return;
          observer.disconnect();
          field.removeEventListener("keydown", onKey);
          requestAnimationFrame(() => resolve(performance.now() - keyAt));
        });
        observer.observe(el, {
          childList: true,
          subtree: true,
          characterData: true,
        });
        setTimeout(
          () => reject(new Error("the rows were not drawn again")),
          10000,
        );
      }),
    word.at(-1),
  );
  for (const key of word.slice(0, -1)) {
    await view.page.keyboard.type(key);
    await view.page.waitForTimeout(KEY_GAP_MS);
  }
  await view.page.keyboard.type(word.at(-1));
  return drawn;
}

const work = await mkdtemp(join(tmpdir(), "fernbook-search-"));
const browser = await launchBrowser();
const programs = [];
try {
  for (const [i, binary] of binaries.entries()) {
    const db = join(work, `ledger-${i}.db`);
    await copyFile(ledger, db);
    const backend = await startBackend(binary, { env: { FERNBOOK_DB: db } });
    programs.push({
      binary,
      backend,
      view: await openRegister(browser, backend),
      times: {},
    });
  }
  for (let run = 0; run < runs; run++) {
    for (const program of programs) {
      for (const word of WORDS) {
        (program.times[word] ??= []).push(
          await typedSearch(program.view, word),
        );
      }
    }
  }
  console.log(
    `== the register's search in Chromium, last key to the rows drawn again (median of ${runs})`,
  );
  for (const program of programs) {
    const figures = WORDS.map(
      (w) => `"${w}" ${median(program.times[w]).toFixed(0)} ms`,
    );
    console.log(`${program.binary}: ${figures.join(", ")}`);
  }
} finally {
  for (const program of programs) await program.backend.stop();
  await browser.close();
  await rm(work, { recursive: true, force: true });
}
