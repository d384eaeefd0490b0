// Spending without a category on the dashboard: a neutral "Uncategorized" slice and legend row
// beside the categories (one of them a user's own category of that name), the ring's total the
// month's whole spending, and the slice's dialog listing its transactions; on the budget screen
// a row without a budget, counted in what was spent; in the category report a row of its own,
// chosen in the filter by default and written into the CSV. In both themes and both window
// sizes into tests/e2e/artifacts/.
import assert from "node:assert/strict";
import { mkdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
  both,
  bothSizes,
  call,
  onboard,
  openApp,
  waitForValue,
} from "../lib/app.mjs";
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
    await bothSizes(page, "dashboard-uncategorized");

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
    await bothSizes(page, "budget-uncategorized");
  });

  test("the report shows it as a row of its own, chosen by default, also in the CSV", async (t) => {
    const page = await openApp(t, run);
    const nav = page.getByRole("navigation", { name: "Screens" });
    await nav.getByRole("button", { name: "Reports" }).click();
    await nav.getByRole("button", { name: "Spending by Category" }).click();
    const table = page.getByRole("region", { name: "Report" }).getByRole("table");
    await table.waitFor();
    // The user's own "Uncategorized" in the tree, the rows without a category last.
    const lines = () =>
      table
        .getByRole("row")
        .evaluateAll((all) =>
          all.slice(1).map((row) => [...row.cells].map((cell) => cell.innerText.trim())),
        );
    await table.getByRole("rowheader", { name: "Rent" }).waitFor();
    assert.deepEqual(await lines(), [
      ["Rent", "—", "$900.00", "-$900.00"],
      ["Uncategorized", "—", "$60.00", "-$60.00"],
      ["Uncategorized", "$1,800.00", "$290.50", "$1,509.50"],
      ["Total", "$1,800.00", "$1,250.50", "$549.50"],
    ]);

    const filter = page.getByLabel("Categories", { exact: true });
    assert.equal(await filter.innerText(), "All categories");
    await filter.click();
    const choices = page.getByRole("option");
    assert.equal(await choices.last().innerText(), "Uncategorized");
    assert.equal(await choices.last().getAttribute("aria-checked"), "true");
    await bothSizes(page, "screen-reports-uncategorized-filter");
    // Unchosen, its row goes and the totals follow.
    await choices.last().click();
    await page.keyboard.press("Escape");
    await table.getByText("$960.00").first().waitFor();
    assert.equal((await lines()).length, 3);
    await filter.click();
    await choices.last().click();
    await page.keyboard.press("Escape");
    await table.getByText("$1,509.50").waitFor();
    await bothSizes(page, "screen-reports-uncategorized");

    const exports = join(run.backend.home, "Exports");
    await mkdir(exports, { recursive: true });
    await page.getByRole("button", { name: "Export CSV" }).click();
    const dialog = page.getByRole("dialog", { name: "Export report" });
    await dialog.waitFor();
    const location = dialog.getByRole("textbox", { name: "Folder", exact: true });
    await location.fill(exports);
    await location.press("Enter");
    await dialog.getByLabel("File name").fill("uncategorized.csv");
    await dialog.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("Saved to uncategorized.csv", { exact: true }).waitFor();
    const text = await readFile(join(exports, "uncategorized.csv"), "utf8");
    assert.equal(
      text,
      [
        "Category,Income,Spend,Net",
        "Uncategorized,1800.00,290.50,1509.50",
        "Rent,0.00,900.00,-900.00",
        "Uncategorized,0.00,60.00,-60.00",
        "Total,1800.00,1250.50,549.50",
      ].join("\n"),
    );

    // The next export starts where this one was saved, not in the home folder.
    await page.getByRole("button", { name: "Export CSV" }).click();
    await dialog.waitFor();
    await waitForValue(() => location.inputValue(), exports, "the dialog's folder");
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "detached" });
  });
});
