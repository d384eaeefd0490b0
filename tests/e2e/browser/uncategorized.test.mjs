// Spending without a category on the dashboard: a neutral "Uncategorized" slice and legend row
// beside the categories (one of them a user's own category of that name), the ring's total the
// month's whole spending, and the slice's dialog listing its transactions; on the budget screen
// a row without a budget, counted in what was spent. In both themes into tests/e2e/artifacts/.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { both, call, onboard, openApp } from "../lib/app.mjs";
import { session } from "../lib/session.mjs";

describe("uncategorised spending", () => {
  const today = new Date();
  const date = `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, "0")}-01`;
  const run = session({
    seed: async (backend) => {
      const { profile, account } = await onboard(backend, {
        profile: { name: "Sam Books", color: "#7aa89a", base_currency: "usd" },
        account: {
          name: "Checking",
          type: "checking",
          currency: "usd",
          starting_balance: 3000,
        },
      });
      const category = (name, color) =>
        call(backend, "Categories", "Create", [
          { profile_id: profile.id, name, color },
        ]);
      const rent = await category("Rent", "#7c6fd8");
      const named = await category("Uncategorized", "#d9822b");
      const spend = (amount, description, categoryId) =>
        call(backend, "Transactions", "Create", [
          {
            profile_id: profile.id,
            account_id: account.id,
            date,
            amount,
            description,
            ...(categoryId ? { category_id: categoryId } : {}),
          },
        ]);
      await spend(-900, "Rent", rent.id);
      await spend(-60, "Tagged by hand", named.id);
      await spend(-250.5, "Hardware store");
      await spend(-40, "Corner shop");
      await spend(1800, "Salary");
      return { profile };
    },
  });

  test("the ring and its legend count the spending without a category", async (t) => {
    const page = await openApp(t, run);
    const month = today.toLocaleString("en-US", { month: "long" });
    const card = page.getByRole("region", {
      name: `Spend by category · ${month} ${today.getFullYear()}`,
    });
    await card.getByText("Total spend", { exact: true }).waitFor();
    const names = await card.locator(".category-list__name").allTextContents();
    assert.deepEqual(names, ["Rent", "Uncategorized", "Uncategorized"]);
    assert.equal(
      await card.locator(".ring__centre .amount").textContent(),
      "$1,250.50",
    );
    await card.locator(".recharts-pie-sector").first().waitFor();
    assert.equal(await card.locator(".recharts-pie-sector").count(), 3);
    await both(page, "dashboard-uncategorized");

    // The neutral slice is the last row; it opens its transactions like a category does.
    await card.locator(".category-list__entry").last().click();
    const dialog = page.getByRole("dialog", { name: "Uncategorized" });
    await dialog.getByText("Hardware store").waitFor();
    await dialog.getByText("Corner shop").waitFor();
    assert.equal(await dialog.getByText("Tagged by hand").count(), 0);
    await both(page, "dashboard-uncategorized-dialog");
  });

  test("the budget counts it in what was spent, on a row without a budget", async (t) => {
    const page = await openApp(t, run);
    await page
      .getByRole("navigation", { name: "Screens" })
      .getByRole("button", { name: "Budget" })
      .click();
    const table = page.getByRole("table", { name: "Categories" });
    await table.waitFor();
    const spent = page.getByRole("region", { name: "Spent so far" });
    await spent.getByText("$1,250.50").waitFor();
    const row = table.getByRole("row").last();
    assert.equal(
      await row.getByRole("cell").first().textContent(),
      "Uncategorized",
    );
    await row.getByText("$290.50").waitFor();
    await row.getByLabel("No budget").waitFor();
    // The user's own category of that name keeps its row, with a budget to type.
    await table.getByRole("textbox", { name: /Uncategorized/ }).waitFor();
    await row.scrollIntoViewIfNeeded();
    await both(page, "budget-uncategorized");
  });
});
