// The command palette and the shortcuts list, with the keyboard only: jump to an account, find a
// transaction of another account far down its register and land on it, open a month's budget,
// start an import, and read every shortcut.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { both, call, onboard, openApp, waitForCrumbs } from "../lib/app.mjs";
import { session } from "../lib/session.mjs";

/** Rows in Savings before the one searched for, so that it lies beyond the register's first pages. */
const NEWER_ROWS = 130;

describe("command palette", () => {
  const run = session({
    seed: async (backend) => {
      const { profile, account } = await onboard(backend, {
        profile: { name: "Household", color: "#7a8aa8", base_currency: "usd" },
        account: {
          name: "Checking",
          type: "checking",
          currency: "usd",
          starting_balance: 500,
        },
      });
      const savings = await call(backend, "Accounts", "Create", [
        {
          profile_id: profile.id,
          name: "Savings",
          type: "savings",
          currency: "usd",
          starting_balance: 0,
        },
      ]);
      const add = (accountId, date, amount, description) =>
        call(backend, "Transactions", "Create", [
          {
            profile_id: profile.id,
            account_id: accountId,
            date,
            amount,
            description,
          },
        ]);
      const found = await add(
        savings.id,
        "2024-02-03",
        -47.8,
        "Ferry to Zanzibar",
      );
      for (let i = 0; i < NEWER_ROWS; i += 1) {
        const day = String((i % 28) + 1).padStart(2, "0");
        const month = String(3 + Math.floor(i / 28)).padStart(2, "0");
        await add(
          savings.id,
          `2024-${month}-${day}`,
          -(i + 1),
          `Groceries ${i}`,
        );
      }
      await add(account.id, "2024-02-04", -12, "Coffee beans");
      return {
        profileId: profile.id,
        savingsId: savings.id,
        foundId: found.id,
      };
    },
  });

  test("goes anywhere and finds a transaction in another account, by keyboard", async (t) => {
    const page = await openApp(t, run);
    await waitForCrumbs(page, ["Household", "Dashboard"]);
    const palette = page.getByRole("dialog", { name: "Command palette" });
    const search = palette.getByRole("combobox");

    // Control-K, part of a name, Enter: the account.
    await page.keyboard.press("Control+k");
    await search.waitFor();
    await page.keyboard.type("sav");
    await palette.getByRole("option", { name: "Savings" }).waitFor();
    await page.keyboard.press("Enter");
    await palette.waitFor({ state: "detached" });
    await waitForCrumbs(page, ["Household", "Savings"]);

    // From the savings account, a transaction is looked for everywhere; its row is far down.
    await page.keyboard.press("Control+k");
    await search.waitFor();
    await page.evaluate(() => {
      const w = window;
      w.__drawn = null;
      w.__typed = null;
      document.addEventListener(
        "keydown",
        () => (w.__typed = performance.now()),
        true,
      );
      new MutationObserver(() => {
        if (
          w.__drawn === null &&
          document.querySelector('[data-value^="transaction:"]')
        ) {
          w.__drawn = performance.now();
        }
      }).observe(document.body, { subtree: true, childList: true });
    });
    await page.keyboard.type("zanzib");
    const match = palette.getByRole("option", { name: /Ferry to Zanzibar/ });
    await match.waitFor();
    const latency = await page.evaluate(() => window.__drawn - window.__typed);
    t.diagnostic(
      `palette: last keystroke to transaction results drawn ${latency.toFixed(1)} ms`,
    );
    assert.match(
      await match.innerText(),
      /Feb 3, 2024[\s\S]*Savings[\s\S]*−\$47\.80/,
    );
    await both(page, "palette-transactions");
    await page.keyboard.press("Enter");
    await palette.waitFor({ state: "detached" });
    const landed = page
      .getByRole("row")
      .filter({ hasText: "Ferry to Zanzibar" });
    await landed.waitFor();
    assert.equal(await landed.getAttribute("aria-current"), "true");
    const scroller = page.getByTestId("register-scroller");
    // In the register's view, and in the window's.
    await page.waitForFunction(() => {
      const rect = (selector) =>
        document.querySelector(selector)?.getBoundingClientRect();
      const row = rect('[role="row"][aria-current="true"]');
      const list = rect('[data-testid="register-scroller"]');
      return (
        row &&
        list &&
        row.top >= list.top &&
        row.bottom <= list.bottom &&
        row.bottom <= window.innerHeight
      );
    });
    await both(page, "palette-landed");
    // Scrolling up reads the newer rows in above it, and the list reaches the newest row.
    const newest = page.getByRole("row").filter({ hasText: "Groceries 129" });
    for (let tries = 0; tries < 20 && !(await newest.isVisible()); tries += 1) {
      await scroller.evaluate((el) => {
        el.scrollTop = 0;
      });
      await page.waitForTimeout(150);
    }
    await newest.waitFor();

    // "/" outside fields, a month named: its budget.
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("/");
    await search.waitFor();
    await page.keyboard.type("March 2025");
    await palette
      .getByRole("option", { name: "Budget · March 2025" })
      .waitFor();
    await page.keyboard.press("Enter");
    await waitForCrumbs(page, ["Household", "Budget"]);
    await page.getByRole("button", { name: "March 2025" }).waitFor();

    // "Import statement" away from an account asks for the account, then opens the file dialog.
    await page.keyboard.press("Control+k");
    await search.waitFor();
    await page.keyboard.type("import");
    await page.keyboard.press("Enter");
    const into = page.getByRole("dialog", { name: "Import a statement into" });
    await into.waitFor();
    await page.keyboard.type("check");
    await into.getByRole("option", { name: "Checking" }).waitFor();
    await page.keyboard.press("Enter");
    await waitForCrumbs(page, ["Household", "Checking"]);
    const files = page.getByRole("dialog", { name: /^Choose a/ });
    await files.waitFor();
    await page.keyboard.press("Escape");
    await files.waitFor({ state: "detached" });

    // "?" lists the shortcuts from the table the keys are handled by.
    await page.locator("body").click({ position: { x: 5, y: 5 } });
    await page.keyboard.press("?");
    const shortcuts = page.getByRole("dialog", { name: "Keyboard shortcuts" });
    await shortcuts.waitFor();
    for (const text of [
      "Open the command palette",
      "Show or hide the sidebar",
    ]) {
      await shortcuts.getByText(text, { exact: false }).first().waitFor();
    }
    await both(page, "shortcuts-dialog");
    await page.keyboard.press("Escape");
    await shortcuts.waitFor({ state: "detached" });
  });

  test("a new transfer and a theme change from the palette", async (t) => {
    const page = await openApp(t, run);
    await waitForCrumbs(page, ["Household", "Dashboard"]);
    await page.keyboard.press("Control+k");
    const search = page
      .getByRole("dialog", { name: "Command palette" })
      .getByRole("combobox");
    await search.waitFor();
    await page.keyboard.type("new transfer");
    await page.keyboard.press("Enter");
    const dialog = page.getByRole("dialog", { name: "New transaction" });
    await dialog.waitFor();
    assert.equal(
      await dialog
        .getByRole("radio", { name: "Transfer" })
        .getAttribute("aria-checked"),
      "true",
    );
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });

    const dark = () =>
      page.evaluate(() => document.documentElement.classList.contains("dark"));
    const before = await dark();
    await page.keyboard.press("Control+k");
    await search.waitFor();
    await page.keyboard.type("toggle theme");
    await page.keyboard.press("Enter");
    await page.waitForFunction(
      (was) => document.documentElement.classList.contains("dark") !== was,
      before,
    );
    const stored = await call(run.backend, "AppSettings", "GetAll");
    assert.equal(stored.theme, before ? "light" : "dark");
  });
});
