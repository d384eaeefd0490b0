// Helpers shared by the browser flows: pages on a running backend, data made through the
// backend's own operations, and the screen's parts as a person finds them.
import assert from "node:assert/strict";
import { join } from "node:path";
import { isDeepStrictEqual } from "node:util";
import { checkAccessibility } from "./accessibility.mjs";
import { ARTIFACTS } from "./browser.mjs";

/** A fresh browser context on the session's page (lib/session.mjs), sized like the window. */
export async function openApp(t, run, { width = 1280, height = 820 } = {}) {
  const context = await run.browser.newContext({
    viewport: { width, height },
    colorScheme: "light",
  });
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(run.backend.url);
  return page;
}

/** Calls a bound operation and returns its result, failing the test on an error reply. */
export async function call(backend, service, method, args = []) {
  const reply = await backend.call(service, method, args);
  assert.equal(
    reply.body.ok,
    true,
    `${service}.${method}: ${JSON.stringify(reply.body)}`,
  );
  return reply.body.result;
}

/** Completes onboarding through the backend: one profile with one account. */
export function onboard(backend, { profile, account }) {
  return call(backend, "Onboarding", "Complete", [{ profile, account }]);
}

export const rail = (page) =>
  page.getByRole("navigation", { name: "Profiles" });
export const accounts = (page) =>
  page.getByRole("region", { name: "Accounts" });
export const assets = (page) => page.getByRole("region", { name: "Assets" });

/** The breadcrumb's entries as read, without the separators between them. */
export async function crumbs(page) {
  const items = page
    .getByRole("navigation", { name: "Breadcrumb" })
    .getByRole("listitem");
  return (await items.allInnerTexts()).map((text) =>
    text.replace(/^\/\s*/, "").trim(),
  );
}

/**
 * Waits until `read()` returns `expected` (deeply equal), failing with the last value read. The
 * page shows a change before the backend has stored it, and a screen may still be loading.
 */
export async function waitForValue(read, expected, what, timeout = 10_000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const seen = await read();
    if (isDeepStrictEqual(seen, expected)) return;
    if (Date.now() > deadline) assert.deepEqual(seen, expected, what);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

/** Waits until the breadcrumb reads `expected`. */
export function waitForCrumbs(page, expected, timeout = 10_000) {
  return waitForValue(() => crumbs(page), expected, "the breadcrumb", timeout);
}

/**
 * Picks an option of a select field, by the field's label and the option's text, and waits for
 * the field to take the focus back: the list returns it a moment after it has closed, and on a
 * busy machine that moment came while the next field was being typed into, taking its keys.
 */
export async function choose(page, label, option) {
  const field = page.getByLabel(label, { exact: true });
  await field.click();
  const item = page.getByRole("option", { name: option, exact: true });
  await item.click();
  await item.waitFor({ state: "detached" });
  await field.evaluate(
    (element) =>
      new Promise((resolve) => {
        const deadline = performance.now() + 2000;
        const check = () => {
          if (document.activeElement === element || performance.now() > deadline) resolve();
          else requestAnimationFrame(check);
        };
        check();
      }),
  );
}

/** Picks an entry of a searchable field by typing part of it and pressing Enter. */
export async function search(page, label, text) {
  await page.getByLabel(label, { exact: true }).click();
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

/** Saves a screenshot under the artifacts folder. */
export function shot(page, name) {
  return page.screenshot({ path: join(ARTIFACTS, `${name}.png`) });
}

/**
 * Takes the page as it is now in both themes (the theme setting follows the system), and
 * checks each with axe-core: no serious or critical accessibility violation.
 */
export async function both(page, name) {
  for (const scheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: scheme });
    await page.waitForFunction(
      (dark) => document.documentElement.classList.contains("dark") === dark,
      scheme === "dark",
    );
    await shot(page, `${name}-${scheme}`);
    await checkAccessibility(page, `${name}-${scheme}`);
  }
  await page.emulateMedia({ colorScheme: "light" });
}

/** The page in both themes at the window's size and at its smallest (`<name>-<size>-<theme>`). */
export async function bothSizes(page, name) {
  const size = page.viewportSize();
  for (const [width, height] of [
    [1280, 820],
    [960, 640],
  ]) {
    await page.setViewportSize({ width, height });
    await both(page, `${name}-${width}x${height}`);
  }
  await page.setViewportSize(size);
}
