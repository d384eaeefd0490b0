// Undo and redo through the page: an account deleted with its transactions comes back from the
// header's button, goes again from the toast's "Redo", and both once more by the keyboard; the
// sidebar, the account's register and the dashboard follow every time.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import {
  accounts,
  both,
  call,
  onboard,
  openApp,
  waitForCrumbs,
} from "../lib/app.mjs";
import { session } from "../lib/session.mjs";

const LABEL = "Delete account \u201cSavings\u201d";

describe("undo and redo", () => {
  const run = session({
    seed: async (backend) => {
      const { profile } = await onboard(backend, {
        profile: { name: "Household", color: "#7a8aa8", base_currency: "eur" },
        account: {
          name: "Checking",
          type: "checking",
          currency: "eur",
          starting_balance: 1000,
        },
      });
      const savings = await call(backend, "Accounts", "Create", [
        {
          profile_id: profile.id,
          name: "Savings",
          type: "savings",
          currency: "eur",
          starting_balance: 500,
        },
      ]);
      const today = new Date().toISOString().slice(0, 10);
      for (const [description, amount] of [
        ["Bakery", -4.5],
        ["Bonus", 300],
      ]) {
        await call(backend, "Transactions", "Create", [
          {
            profile_id: profile.id,
            account_id: savings.id,
            date: today,
            amount,
            description,
            category_id: null,
            party: null,
          },
        ]);
      }
      return profile.id;
    },
  });

  test("a deleted account comes back and goes again, and every screen follows", async (t) => {
    const page = await openApp(t, run);
    const savings = accounts(page).getByRole("button", {
      name: "Savings €795.50",
    });
    const recent = page.getByRole("region", { name: "Recent activity" });
    const toast = page.getByTestId("toast");
    // The header's "Undo" or "Redo" once it describes (and shows as its tooltip) `text`.
    const header = (which, text) =>
      page
        .locator("header.screen-header")
        .getByRole("button", { name: which === "undo" ? "Undo" : "Redo", exact: true })
        .and(page.locator(`[aria-description="${text}"]`));
    const dashboard = () =>
      page
        .getByRole("navigation", { name: "Screens" })
        .getByRole("button", { name: "Dashboard" });

    // Present: in the sidebar and its total, in its register, in the dashboard's activity.
    const expectPresent = async () => {
      await savings.waitFor();
      await accounts(page).getByText("= €1,795.50", { exact: true }).waitFor();
      await recent.getByText("Bakery").waitFor();
      await savings.click();
      await waitForCrumbs(page, ["Household", "Savings"]);
      const register = page.getByRole("table", { name: "Transactions" });
      await register.getByRole("row").filter({ hasText: "Bakery" }).waitFor();
      await register.getByRole("row").filter({ hasText: "Bonus" }).waitFor();
      await dashboard().click();
      await waitForCrumbs(page, ["Household", "Dashboard"]);
    };
    const expectGone = async () => {
      await savings.waitFor({ state: "detached" });
      await accounts(page).getByText("= €1,000.00", { exact: true }).waitFor();
      await recent.getByText("Bakery").waitFor({ state: "detached" });
      await recent.getByText("Bonus").waitFor({ state: "detached" });
    };

    await expectPresent();
    await header("redo", "Nothing to redo").waitFor();
    await savings.click();
    await page.getByRole("button", { name: "Edit account" }).click();
    await page
      .getByRole("dialog", { name: "Edit account" })
      .getByRole("button", { name: "Delete" })
      .click();
    const confirm = page.getByRole("dialog", { name: "Delete account?" });
    await confirm.getByRole("button", { name: "Delete permanently" }).click();
    await confirm.waitFor({ state: "detached" });
    await waitForCrumbs(page, ["Household", "Dashboard"]);
    await expectGone();

    // The header's button names the step; the toast says what it undid and offers the redo.
    const undoButton = header("undo", `Undo: ${LABEL}`);
    await undoButton.hover();
    await page.getByRole("tooltip").getByText(`Undo: ${LABEL}`).waitFor();
    await both(page, "undo-button-tooltip");
    await undoButton.click();
    await toast.getByText(`Undone: ${LABEL}`).waitFor();
    await both(page, "undo-toast");
    await header("redo", `Redo: ${LABEL}`).waitFor();
    await savings.waitFor();
    await toast.getByRole("button", { name: "Redo" }).click();
    await expectGone();
    await header("redo", "Nothing to redo").waitFor();

    // The keyboard, with the focus outside any text field.
    await page.getByRole("heading", { name: /, Household$/ }).click();
    await page.keyboard.press("Control+z");
    await toast.getByText(`Undone: ${LABEL}`).waitFor();
    await expectPresent();
    await page.getByRole("heading", { name: /, Household$/ }).click();
    await header("redo", `Redo: ${LABEL}`).waitFor();
    await page.keyboard.press("Control+Shift+z");
    await toast.getByText(`Redone: ${LABEL}`).waitFor();
    await expectGone();
    await page.keyboard.press("Control+z");
    await header("redo", `Redo: ${LABEL}`).waitFor();
    await savings.waitFor();
    await page.keyboard.press("Control+y");
    await expectGone();
    assert.deepEqual(
      (await call(run.backend, "Accounts", "ListByProfile", [run.seeded])).map(
        (a) => a.name,
      ),
      ["Checking"],
    );
  });
});
