// A report on screen follows the books without a reload: a transaction added in its range by
// another window shows at once, and one added in this window shows when the report is opened
// again, however soon (it used to keep the figures it had read for 30 s).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { accounts, call, onboard, openApp, search, waitForCrumbs } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const pad = (n) => String(n).padStart(2, '0');
const now = new Date();
const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;

describe('a report follows the writes', () => {
  const run = session({
    seed: async (backend) => {
      const { profile, account } = await onboard(backend, {
        profile: { name: 'Household', color: '#7aa89a', base_currency: 'eur' },
        account: { name: 'Checking', type: 'checking', currency: 'eur', starting_balance: 500 },
      });
      const categories = await call(backend, 'Categories', 'ListByProfile', [profile.id]);
      const groceries = categories.find((c) => c.name === 'Groceries').id;
      const spend = (amount, description) =>
        call(backend, 'Transactions', 'Create', [
          {
            profile_id: profile.id,
            account_id: account.id,
            date: today,
            amount,
            description,
            category_id: groceries,
          },
        ]);
      await spend(-50, 'Market');
      return { spend };
    },
  });

  /** The report table's rows as their cells' texts, the totals line last. */
  async function rows(page) {
    const table = page.getByRole('region', { name: 'Report' }).getByRole('table');
    await table.waitFor();
    return table
      .getByRole('row')
      .evaluateAll((all) =>
        all.slice(1).map((row) => [...row.cells].map((cell) => cell.innerText.trim())),
      );
  }

  /** Waits up to 10 s (well under the 30 s a read stays fresh) for the rows. */
  async function waitForRows(page, expected) {
    const deadline = Date.now() + 10_000;
    let seen = await rows(page);
    while (JSON.stringify(seen) !== JSON.stringify(expected)) {
      if (Date.now() > deadline) assert.deepEqual(seen, expected);
      await new Promise((resolve) => setTimeout(resolve, 50));
      seen = await rows(page);
    }
  }

  const spent = (amount) => [
    ['Food & Drink', '—', amount, `-${amount}`],
    ['Groceries', '—', amount, `-${amount}`],
    ['Total', '€0.00', amount, `-${amount}`],
  ];

  async function openReport(page) {
    const nav = page.getByRole('navigation', { name: 'Screens' });
    const report = nav.getByRole('button', { name: 'Spending by Category' });
    // The reports' group stays open once opened.
    if (!(await report.isVisible())) await nav.getByRole('button', { name: 'Reports' }).click();
    await report.click();
    await page.getByRole('heading', { name: 'Spending by Category' }).waitFor();
  }

  test('a transaction added in its range changes the report on screen', async (t) => {
    const page = await openApp(t, run);
    await openReport(page);
    await waitForRows(page, spent('€50.00'));

    // Another window adds one: the backend announces it and the open report reads again.
    await run.seeded.spend(-20, 'Bakery');
    await waitForRows(page, spent('€70.00'));

    // This window adds one on the account screen; the report, opened again at once, has it.
    await accounts(page)
      .getByRole('button', { name: /^Checking / })
      .click();
    await waitForCrumbs(page, ['Household', 'Checking']);
    await page.getByRole('button', { name: 'New transaction' }).click();
    const dialog = page.getByRole('dialog', { name: 'New transaction' });
    await dialog.getByLabel('Amount', { exact: true }).fill('30');
    await dialog.getByLabel('Description', { exact: true }).fill('Greengrocer');
    await search(page, 'Category', 'Groceries');
    await dialog.getByRole('button', { name: 'Add transaction' }).click();
    await dialog.waitFor({ state: 'detached' });
    await openReport(page);
    await waitForRows(page, spent('€100.00'));
  });
});
