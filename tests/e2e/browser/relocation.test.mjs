// Moving the data folder in browser mode: the folder is chosen in the page's own dialog, the
// program starts again on the same address, the open page reconnects by itself and shows the
// same data; then the data goes back to the default folder the same way.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { mkdir } from "node:fs/promises";
import { join } from "node:path";
import { test } from "node:test";
import { startBackend, TOKEN } from "../lib/backend.mjs";
import { ARTIFACTS, launchBrowser, recordPageEvents } from "../lib/browser.mjs";

const binary = process.env.FERNBOOK_BINARY;

/** Calls a bound operation from inside the page, as the settings screen will. */
function callFromPage(page, service, method, args = []) {
  return page.evaluate(
    async ({ path, token, body }) => {
      const reply = await fetch(path, {
        method: "POST",
        headers: {
          Authorization: `Bearer ${token}`,
          "Content-Type": "application/json",
        },
        body,
      });
      return reply.json();
    },
    {
      path: `/api/call/${service}/${method}`,
      token: TOKEN,
      body: JSON.stringify(args),
    },
  );
}

/** Waits until the page's event stream has opened `count` times in all. */
function streamOpened(page, count) {
  return page.waitForFunction(
    (wanted) =>
      (window.__received ?? []).filter((e) => e.name === "open").length >=
      wanted,
    count,
    { timeout: 30_000 },
  );
}

/** The page's next successful App.Bootstrap read, with its result. */
async function nextBootstrap(page) {
  const reply = await page.waitForResponse(
    (r) => r.url().endsWith("/api/call/App/Bootstrap") && r.status() === 200,
    { timeout: 30_000 },
  );
  return (await reply.json()).result;
}

test("the data folder moves and back; the page reconnects each time and keeps its data", async (t) => {
  const browser = await launchBrowser();
  t.after(() => browser.close());
  const backend = await startBackend(binary, { env: { FERNBOOK_DB: null } });
  t.after(() => backend.stop());
  const defaultDir = join(backend.home, ".config", "fernbook");

  const onboarded = await backend.call("Onboarding", "Complete", [
    {
      profile: { name: "Household", color: "#3b82f6", base_currency: "eur" },
      account: {
        name: "Checking",
        type: "checking",
        currency: "eur",
        starting_balance: 1250,
      },
    },
  ]);
  assert.equal(onboarded.body.ok, true, JSON.stringify(onboarded.body));
  const page = await browser.newPage({
    viewport: { width: 1280, height: 820 },
  });
  await recordPageEvents(page);
  await page.goto(backend.url);
  const household = page
    .getByRole("navigation", { name: "Profiles" })
    .getByRole("button", { name: "Household" });
  await household.waitFor();
  await streamOpened(page, 1);

  // The folder is chosen in the page's own folder dialog.
  const target = join(backend.home, "Sync", "Fernbook");
  await mkdir(target, { recursive: true });
  const picked = callFromPage(page, "App", "PickNewDataDir");
  const dialog = page.getByRole("dialog", { name: "Choose a data folder" });
  await dialog.waitFor();
  assert.equal(
    await dialog.getByRole("heading").textContent(),
    "Choose a data folder",
  );
  const location = dialog.getByRole("textbox", { name: "Folder", exact: true });
  await location.fill(target);
  await location.press("Enter");
  await page.screenshot({
    path: join(ARTIFACTS, "browser-data-folder-dialog.png"),
  });
  await page.emulateMedia({ colorScheme: "dark" });
  await page.waitForFunction(() =>
    document.documentElement.classList.contains("dark"),
  );
  await page.screenshot({
    path: join(ARTIFACTS, "browser-data-folder-dialog-dark.png"),
  });
  await page.emulateMedia({ colorScheme: "light" });
  await dialog.getByRole("button", { name: "Choose", exact: true }).click();
  assert.deepEqual(await picked, {
    ok: true,
    result: { dir: target, has_existing_db: false },
  });

  // Applying it ends this program, which starts itself again on the same address.
  let reread = nextBootstrap(page);
  assert.deepEqual(await callFromPage(page, "App", "ApplyDataDir", [target]), {
    ok: true,
    result: null,
  });
  assert.deepEqual(await backend.exited, { code: 0, signal: null });
  await streamOpened(page, 2);
  assert.equal((await reread).profiles[0].name, "Household");
  await household.waitFor();
  assert.ok(
    page.url().startsWith(backend.origin),
    "the page never left its address",
  );
  const moved = await callFromPage(page, "App", "GetDataDirInfo");
  assert.deepEqual(moved.result, {
    dir: target,
    is_default: false,
    is_env: false,
    warning: "",
  });
  assert.ok(existsSync(join(target, "fernbook.db")));
  assert.ok(existsSync(join(target, "snapshots")), "the snapshots came along");
  assert.ok(
    !existsSync(join(defaultDir, "fernbook.db")),
    "the old file was set aside",
  );

  // And back to the default folder.
  reread = nextBootstrap(page);
  assert.deepEqual(await callFromPage(page, "App", "ResetDataDir"), {
    ok: true,
    result: null,
  });
  await streamOpened(page, 3);
  assert.equal((await reread).profiles[0].name, "Household");
  const back = await callFromPage(page, "App", "GetDataDirInfo");
  assert.deepEqual(back.result, {
    dir: defaultDir,
    is_default: true,
    is_env: false,
    warning: "",
  });
  await household.waitFor();
  await page.screenshot({
    path: join(ARTIFACTS, "browser-after-data-folder-moves.png"),
  });
});
