// "Spending by Category": the period presets, a custom range picked in the calendar, a subtree
// of categories picked and narrowed, the filters remembered across a reload ("all" taking in a
// category made since), and the export written through the in-page save dialog.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { both, call, choose, onboard, openApp } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const pad = (n) => String(n).padStart(2, '0');
const now = new Date();
const thisMonth = { year: now.getFullYear(), month: now.getMonth() + 1 };
const lastMonth =
  thisMonth.month === 1
    ? { year: thisMonth.year - 1, month: 12 }
    : { year: thisMonth.year, month: thisMonth.month - 1 };
const day = ({ year, month }, d) => `${year}-${pad(month)}-${pad(d)}`;
const lastDay = ({ year, month }) => new Date(year, month, 0).getDate();

describe('spending by category', () => {
  const run = session({
    seed: async (backend) => {
      const { profile, account } = await onboard(backend, {
        profile: { name: 'Household', color: '#7aa89a', base_currency: 'eur' },
        account: {
          name: 'Checking',
          type: 'checking',
          currency: 'eur',
          starting_balance: 5000,
        },
      });
      const categories = await call(backend, 'Categories', 'ListByProfile', [profile.id]);
      const id = (name) => categories.find((c) => c.name === name).id;
      const spend = (date, amount, category, description) =>
        call(backend, 'Transactions', 'Create', [
          {
            profile_id: profile.id,
            account_id: account.id,
            date,
            amount,
            description,
            category_id: id(category),
          },
        ]);
      await spend(day(thisMonth, 1), -120.4, 'Groceries', 'Market');
      await spend(day(thisMonth, 1), -4.5, 'Coffee', 'Espresso');
      await spend(day(thisMonth, 1), -900, 'Rent', 'Rent');
      await spend(day(thisMonth, 1), 3000, 'Income', 'Salary');
      await spend(day(lastMonth, 3), -80, 'Groceries', 'Market');
      await spend(day(lastMonth, 20), -60, 'Fuel', 'Fuel');
      await spend(`${thisMonth.year - 1}-07-15`, -45, 'Dining out', 'Dinner');
      // The filter offers every category and "Uncategorized".
      return { profile, choiceCount: categories.length + 1 };
    },
  });

  /** The table's rows as their cells' texts, the totals line last. */
  async function rows(page) {
    const table = page.getByRole('region', { name: 'Report' }).getByRole('table');
    await table.waitFor();
    return table
      .getByRole('row')
      .evaluateAll((all) =>
        all.slice(1).map((row) => [...row.cells].map((cell) => cell.innerText.trim())),
      );
  }

  async function waitForRows(page, expected) {
    const deadline = Date.now() + 10_000;
    let seen = await rows(page);
    while (JSON.stringify(seen) !== JSON.stringify(expected)) {
      if (Date.now() > deadline) assert.deepEqual(seen, expected);
      await new Promise((resolve) => setTimeout(resolve, 50));
      seen = await rows(page);
    }
  }

  async function openReport(page) {
    const nav = page.getByRole('navigation', { name: 'Screens' });
    await nav.getByRole('button', { name: 'Reports' }).click();
    await nav.getByRole('button', { name: 'Spending by Category' }).click();
    await page.getByRole('heading', { name: 'Spending by Category' }).waitFor();
  }

  const categoriesButton = (page) => page.getByLabel('Categories', { exact: true });
  // The button reads "Select categories" until the profile's categories have loaded.
  async function categoriesLabel(page, text) {
    await categoriesButton(page).filter({ hasText: text }).waitFor();
    assert.equal(await categoriesButton(page).innerText(), text);
  }
  const option = (page, name) => page.getByRole('option', { name, exact: true });

  test('presets, a subtree of categories and a custom range', async (t) => {
    const page = await openApp(t, run);
    await openReport(page);
    assert.equal(await page.getByLabel('Period', { exact: true }).innerText(), 'This year');
    await categoriesLabel(page, 'All categories');
    await page.getByRole('rowheader', { name: 'Rent' }).waitFor();

    await choose(page, 'Period', 'This month');
    await waitForRows(page, [
      ['Food & Drink', '—', '€124.90', '-€124.90'],
      ['Coffee', '—', '€4.50', '-€4.50'],
      ['Groceries', '—', '€120.40', '-€120.40'],
      ['Housing', '—', '€900.00', '-€900.00'],
      ['Rent', '—', '€900.00', '-€900.00'],
      ['Income', '€3,000.00', '—', '€3,000.00'],
      ['Total', '€3,000.00', '€1,024.90', '€1,975.10'],
    ]);
    await both(page, 'screen-reports-month');

    await choose(page, 'Period', 'Last month');
    await waitForRows(page, [
      ['Food & Drink', '—', '€80.00', '-€80.00'],
      ['Groceries', '—', '€80.00', '-€80.00'],
      ['Transport', '—', '€60.00', '-€60.00'],
      ['Fuel', '—', '€60.00', '-€60.00'],
      ['Total', '€0.00', '€140.00', '-€140.00'],
    ]);

    await choose(page, 'Period', 'All time');
    await page.getByRole('rowheader', { name: 'Dining out' }).waitFor();
    await choose(page, 'Period', 'This month');

    // Nothing selected, then a folder with everything below it.
    await categoriesButton(page).click();
    await page.getByRole('button', { name: 'Clear', exact: true }).click();
    await categoriesLabel(page, 'Select categories');
    await page.getByText('Select at least one category to see the report.').waitFor();
    await option(page, 'Food & Drink').click();
    await page.getByText(`4 of ${run.seeded.choiceCount} selected`).waitFor();
    for (const name of ['Food & Drink', 'Groceries', 'Dining out', 'Coffee']) {
      assert.equal(await option(page, name).getAttribute('aria-checked'), 'true', name);
    }
    assert.equal(await option(page, 'Rent').getAttribute('aria-checked'), 'false');
    await page.getByPlaceholder('Search category…').fill('zzz');
    await page.getByText('No category found.').waitFor();
    await page.getByPlaceholder('Search category…').fill('coff');
    await both(page, 'screen-reports-categories');
    // Coffee unselected: its spending goes to the nearest selected category above it.
    await option(page, 'Coffee').click();
    await page.keyboard.press('Escape');
    await categoriesLabel(page, '3 categories');
    await waitForRows(page, [
      ['Food & Drink', '—', '€124.90', '-€124.90'],
      ['Groceries', '—', '€120.40', '-€120.40'],
      ['Total', '€0.00', '€124.90', '-€124.90'],
    ]);

    // A custom range: the 3rd to the 15th of last month, picked in the calendar.
    await choose(page, 'Period', 'Custom range');
    const dates = page.getByLabel('Dates', { exact: true });
    assert.equal(
      await dates.innerText(),
      `${day(thisMonth, 1)} – ${day(thisMonth, lastDay(thisMonth))}`,
    );
    await dates.click();
    const name = new Date(lastMonth.year, lastMonth.month - 1, 1).toLocaleString('en-US', {
      month: 'long',
    });
    // The first month's lists jump to any month and year; the second month follows.
    const calendar = page.getByRole('dialog');
    await calendar.getByRole('combobox', { name: 'Year' }).selectOption(String(lastMonth.year - 3));
    await calendar.getByRole('grid').first().waitFor();
    assert.match(
      await calendar.getByRole('grid').first().getAttribute('aria-label'),
      new RegExp(`${lastMonth.year - 3}$`),
    );
    await calendar.getByRole('combobox', { name: 'Month' }).selectOption({ label: name });
    await calendar.getByRole('combobox', { name: 'Year' }).selectOption(String(lastMonth.year));
    await calendar.getByRole('grid', { name: `${name} ${lastMonth.year}` }).waitFor();
    assert.equal(await calendar.getByRole('combobox').count(), 2);
    await page
      .getByRole('button', {
        name: new RegExp(` 3 ${name} ${lastMonth.year}`),
      })
      .click();
    await both(page, 'screen-reports-calendar');
    await page
      .getByRole('button', {
        name: new RegExp(` 15 ${name} ${lastMonth.year}`),
      })
      .click();
    await page.getByRole('grid').first().waitFor({ state: 'detached' });
    assert.equal(await dates.innerText(), `${day(lastMonth, 3)} – ${day(lastMonth, 15)}`);
    await waitForRows(page, [
      ['Food & Drink', '—', '€80.00', '-€80.00'],
      ['Groceries', '—', '€80.00', '-€80.00'],
      ['Total', '€0.00', '€80.00', '-€80.00'],
    ]);
  });

  test('the filters are remembered; "all" takes in a category made since', async (t) => {
    const page = await openApp(t, run);
    await openReport(page);
    assert.equal(await page.getByLabel('Period', { exact: true }).innerText(), 'Custom range');
    assert.equal(
      await page.getByLabel('Dates', { exact: true }).innerText(),
      `${day(lastMonth, 3)} – ${day(lastMonth, 15)}`,
    );
    await categoriesLabel(page, '3 categories');

    await categoriesButton(page).click();
    await page.getByRole('button', { name: 'Select all', exact: true }).click();
    await page.keyboard.press('Escape');
    await categoriesLabel(page, 'All categories');

    await call(run.backend, 'Categories', 'Create', [
      {
        profile_id: run.seeded.profile.id,
        name: 'Gifts',
        color: 'oklch(65% 0.10 345)',
      },
    ]);
    await page.reload();
    await openReport(page);
    await categoriesLabel(page, 'All categories');
    await categoriesButton(page).click();
    const total = run.seeded.choiceCount + 1;
    await page.getByText(`${total} of ${total} selected`).waitFor();
    await page.keyboard.press('Escape');
  });

  test('the report is exported through the save dialog', async (t) => {
    const page = await openApp(t, run);
    await openReport(page);
    await choose(page, 'Period', 'All time');
    await page.getByRole('rowheader', { name: 'Dining out' }).waitFor();
    await page.getByRole('button', { name: 'Export CSV' }).click();

    const dialog = page.getByRole('dialog', { name: 'Export report' });
    await dialog.waitFor();
    const fileName = dialog.getByLabel('File name');
    assert.equal(await fileName.inputValue(), 'household-0000-01-01-to-9999-12-31.csv');
    const folder = run.backend.home;
    const location = dialog.getByRole('textbox', {
      name: 'Folder',
      exact: true,
    });
    await location.fill(folder);
    await location.press('Enter');
    await fileName.fill('all-time.csv');
    await dialog.getByRole('button', { name: 'Save', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByText('Saved to all-time.csv', { exact: true }).waitFor();

    const path = join(folder, 'all-time.csv');
    const deadline = Date.now() + 10_000;
    let text = null;
    while (text === null) {
      text = await readFile(path, 'utf8').catch(() => null);
      if (text === null) {
        assert.ok(Date.now() < deadline, `${path} was not written`);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    }
    // The result's own order: largest net first.
    assert.equal(
      text,
      [
        'Category,Income,Spend,Net',
        'Income,3000.00,0.00,3000.00',
        'Housing / Rent,0.00,900.00,-900.00',
        'Food & Drink / Groceries,0.00,200.40,-200.40',
        'Transport / Fuel,0.00,60.00,-60.00',
        'Food & Drink / Dining out,0.00,45.00,-45.00',
        'Food & Drink / Coffee,0.00,4.50,-4.50',
        'Total,3000.00,1209.90,1790.10',
      ].join('\n'),
    );
  });
});
