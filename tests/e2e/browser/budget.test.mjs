// The budget screen against a real backend: planned expenses added through their dialog (also
// from "Plan for future"), every budget tool with its confirmation and toast, and the inline
// budget fields under the "DOT_COMMA" number format.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { both, call, choose, onboard, openApp, search, waitForCrumbs } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const monthName = (month) =>
  new Date(2000, month - 1, 1).toLocaleString('en-US', { month: 'long' });

// The page works in the computer's local calendar, as this test does.
const now = new Date();
const YEAR = now.getFullYear();
const MONTH = now.getMonth() + 1;
const PREVIOUS = MONTH === 1 ? { year: YEAR - 1, month: 12 } : { year: YEAR, month: MONTH - 1 };
const PREVIOUS_NAME = monthName(PREVIOUS.month);
const pad = (n) => String(n).padStart(2, '0');

describe('budget screen', () => {
  const run = session({
    seed: async (backend) => {
      const { profile, account } = await onboard(backend, {
        profile: { name: 'Household', color: '#7a8aa8', base_currency: 'eur' },
        account: {
          name: 'Checking',
          type: 'checking',
          currency: 'eur',
          starting_balance: 1000,
        },
      });
      await call(backend, 'AppSettings', 'Set', ['number_format', 'DOT_COMMA']);
      const categories = await call(backend, 'Categories', 'ListByProfile', [profile.id]);
      const id = (name) => categories.find((c) => c.name === name).id;
      // Last month: a budget and some spending on groceries, to copy from.
      await call(backend, 'Budgets', 'Set', [id('Groceries'), PREVIOUS.year, PREVIOUS.month, 80]);
      await call(backend, 'Transactions', 'Create', [
        {
          profile_id: profile.id,
          account_id: account.id,
          date: `${PREVIOUS.year}-${pad(PREVIOUS.month)}-10`,
          amount: -45,
          description: 'Market',
          category_id: id('Groceries'),
        },
      ]);
      return {
        profileId: profile.id,
        groceries: id('Groceries'),
        subscriptions: id('Subscriptions'),
      };
    },
  });
  const budgetOf = (categoryId) => call(run.backend, 'Budgets', 'Get', [categoryId, YEAR, MONTH]);

  async function openBudget(t) {
    const page = await openApp(t, run);
    await page
      .getByRole('navigation', { name: 'Screens' })
      .getByRole('button', { name: 'Budget' })
      .click();
    await waitForCrumbs(page, ['Household', 'Budget']);
    await page.getByRole('table', { name: 'Categories' }).waitFor();
    return page;
  }

  test('a recurring and a one-time planned expense show on the budget screen', async (t) => {
    const page = await openBudget(t);
    await page
      .getByText(
        "No planned expenses yet. Add subscriptions, rent, insurance, vacations, or any anticipated spend and it'll automatically count toward its category in the month it lands.",
        { exact: true },
      )
      .waitFor();

    await page.getByRole('button', { name: 'Planned expense', exact: true }).click();
    let dialog = page.getByRole('dialog', { name: 'Add planned expense' });
    await dialog
      .getByText(
        'Subscriptions, rent, insurance, memberships — anything that hits the same category on a schedule.',
        { exact: true },
      )
      .waitFor();
    assert.equal(await dialog.getByRole('radio', { name: 'Recurring' }).isChecked(), true);
    await dialog.getByLabel('Name', { exact: true }).fill('Streaming');
    await search(page, 'Category', 'Subscriptions');
    await dialog.getByText('Charges every month.', { exact: true }).waitFor();
    // Digits only; a field left empty becomes 1.
    const every = dialog.getByLabel('Every', { exact: true });
    await every.fill('');
    await every.pressSequentially('x3');
    assert.equal(await every.inputValue(), '3');
    await dialog.getByText('Charges once every 3 months.', { exact: true }).waitFor();
    await every.fill('');
    await every.blur();
    assert.equal(await every.inputValue(), '1');
    await choose(page, 'Unit', 'Month');
    // Typed key by key, the grouping dot stays grouping (it once became the decimal at once).
    const amount = dialog.getByLabel('Amount', { exact: true });
    await amount.pressSequentially('1.234,5');
    assert.equal(await amount.inputValue(), '1.234,5');
    await amount.fill('12,99');
    await both(page, 'dialog-planned-expense');
    await dialog.getByRole('button', { name: 'Save', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });

    const recurring = page.getByRole('table', { name: 'Recurring' });
    const streaming = recurring.getByRole('row').filter({ hasText: 'Streaming' });
    await streaming.getByText('Monthly', { exact: true }).waitFor();
    await streaming.getByText('€12,99', { exact: true }).waitFor();
    await page.getByText('1 recurring · €155,88 per year · €12,99 per month').waitFor();

    await page.getByRole('button', { name: 'Planned expense', exact: true }).click();
    dialog = page.getByRole('dialog', { name: 'Add planned expense' });
    await dialog.getByRole('radio', { name: 'One-time' }).click();
    await dialog
      .getByText(
        'Anticipated one-off — a vacation, a doctor visit, a gift. Counts toward its category in the month it lands in.',
        { exact: true },
      )
      .waitFor();
    await dialog.getByLabel('Name', { exact: true }).fill('Ski trip');
    await search(page, 'Category', 'Entertainment');
    await dialog
      .getByText("Counts toward this category's budget in the month of the date below.", {
        exact: true,
      })
      .waitFor();
    await search(page, 'Currency', 'CHF');
    await dialog.getByLabel('Amount', { exact: true }).fill('300');
    await dialog.getByText(/^≈ €[\d.]+,\d\d per charge in EUR$/).waitFor();
    await dialog.getByLabel('Amount is estimated').check();
    await dialog.getByLabel('Estimated amount', { exact: true }).waitFor();
    await both(page, 'dialog-planned-expense-one-time');
    await dialog.getByRole('button', { name: 'Save', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });

    const oneTime = page.getByRole('table', { name: 'One-time' });
    const trip = oneTime.getByRole('row').filter({ hasText: 'Ski trip' });
    // Estimated, in francs: converted first, its own amount beneath.
    await trip.getByText('~CHF 300,00', { exact: true }).waitFor();
    await trip.getByText(/^~€[\d.]+,\d\d$/).waitFor();
    await page.getByText(/^2 planned · €[\d.]+,\d\d reserved for \w+ \d{4} · /).waitFor();
    // The categories carry what is planned for them.
    await page
      .getByRole('table', { name: 'Categories' })
      .getByRole('row')
      .filter({ hasText: 'Subscriptions' })
      .getByText('€12,99 planned', { exact: true })
      .waitFor();

    const stored = await call(run.backend, 'FutureExpenses', 'ListByProfile', [
      run.seeded.profileId,
    ]);
    assert.deepEqual(
      stored
        .map((e) => [e.name, e.kind, e.cadence, e.interval, e.amount, e.currency, e.estimated])
        .sort(),
      [
        ['Ski trip', 'one_time', null, 1, 300, 'chf', true],
        ['Streaming', 'recurring', 'monthly', 1, 12.99, 'eur', false],
      ],
    );

    // Editing opens the entry; its delete button asks first.
    await streaming.getByRole('button', { name: 'Streaming', exact: true }).click();
    dialog = page.getByRole('dialog', { name: 'Edit planned expense' });
    assert.equal(await dialog.getByLabel('Amount', { exact: true }).inputValue(), '12,99');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await trip.getByRole('button', { name: 'Delete Ski trip' }).click();
    const confirm = page.getByRole('alertdialog', {
      name: 'Delete planned expense?',
    });
    await confirm.getByRole('button', { name: 'Cancel' }).click();
    await confirm.waitFor({ state: 'detached' });
    await both(page, 'screen-budget-planned');
  });

  test('each budget tool asks, runs and says so', async (t) => {
    const { groceries, subscriptions } = run.seeded;
    // The month read by the earlier test carried last month's 80 forward; start from 5.
    await call(run.backend, 'Budgets', 'Set', [groceries, YEAR, MONTH, 5]);
    const page = await openBudget(t);
    const field = page.getByLabel('Budget for Groceries', { exact: true });
    await page.waitForFunction(
      () => document.querySelector('[aria-label="Budget for Groceries"]')?.value === '5',
    );

    const useTool = async (entry, confirmTitle, confirmLabel, toast) => {
      await page.getByRole('button', { name: 'Budget tools' }).click();
      await page.getByRole('menuitem', { name: new RegExp(`^${entry}`) }).click();
      if (confirmTitle) {
        const confirm = page.getByRole('alertdialog', { name: confirmTitle });
        await confirm.getByRole('button', { name: confirmLabel }).click();
        await confirm.waitFor({ state: 'detached' });
      }
      await page.getByText(toast, { exact: true }).waitFor();
    };

    await page.getByRole('button', { name: 'Budget tools' }).click();
    await both(page, 'menu-budget-tools');
    await page.keyboard.press('Escape');

    await useTool(
      `Copy budget from ${PREVIOUS_NAME}`,
      `Copy budget from ${PREVIOUS_NAME}?`,
      'Replace budgets',
      `Budget copied from ${PREVIOUS_NAME}.`,
    );
    assert.equal(await budgetOf(groceries), 80);
    await page.waitForFunction(
      () => document.querySelector('[aria-label="Budget for Groceries"]')?.value === '80',
    );

    await useTool(
      `Copy spend from ${PREVIOUS_NAME}`,
      `Copy spend from ${PREVIOUS_NAME}?`,
      'Replace budgets',
      `Budget set to ${PREVIOUS_NAME}'s actual spending.`,
    );
    assert.equal(await budgetOf(groceries), 45);

    await useTool(
      'Last 3-month average',
      'Replace with 3-month average?',
      'Replace budgets',
      'Budget set to the last 3-month average.',
    );
    assert.equal(await budgetOf(groceries), 15);
    assert.equal(await field.inputValue(), '15');

    const before = await budgetOf(subscriptions);
    await useTool('Add planned expenses', null, null, 'Planned expenses added to budget.');
    assert.equal(
      Math.round((await budgetOf(subscriptions)) * 100),
      Math.round((before + 12.99) * 100),
    );

    await page.getByRole('button', { name: 'Budget tools' }).click();
    await page.getByRole('menuitem', { name: /^Clear all to 0/ }).click();
    const clear = page.getByRole('alertdialog', {
      name: 'Set all budgets to 0?',
    });
    await clear
      .getByText(
        `This resets every editable budget bucket for ${monthName(MONTH)} to 0. Parent category totals update automatically. This cannot be undone.`,
        { exact: true },
      )
      .waitFor();
    await both(page, 'dialog-budget-clear');
    await clear.getByRole('button', { name: 'Set all to 0' }).click();
    await page.getByText('All budgets set to 0.', { exact: true }).waitFor();
    assert.equal(await budgetOf(groceries), 0);
    assert.equal(await budgetOf(subscriptions), 0);
  });

  test('an inline budget typed as 12,5 sends 12.5; an unchanged one sends nothing', async (t) => {
    const { groceries } = run.seeded;
    const page = await openBudget(t);
    const sent = [];
    page.on('request', (request) => {
      if (request.url().endsWith('/api/call/Budgets/Set')) sent.push(request.postDataJSON());
    });
    const groceriesField = page.getByLabel('Budget for Groceries', {
      exact: true,
    });
    const coffeeField = page.getByLabel('Budget for Coffee', { exact: true });

    await groceriesField.fill('12,5');
    await groceriesField.press('Enter');
    await page.getByRole('region', { name: 'Budgeted' }).getByText('€12,50').waitFor();
    assert.deepEqual(sent, [[groceries, YEAR, MONTH, 12.5]]);
    assert.equal(await budgetOf(groceries), 12.5);

    // Focused and left, or retyped to the same amount: nothing is sent.
    await coffeeField.focus();
    await coffeeField.blur();
    await groceriesField.fill('12,50');
    await groceriesField.press('Tab');
    await page.waitForTimeout(300);
    assert.equal(sent.length, 1);

    // Collapsing a group hides its rows.
    const table = page.getByRole('table', { name: 'Categories' });
    await table.getByRole('button', { name: 'Collapse Food & Drink' }).click();
    await groceriesField.waitFor({ state: 'detached' });
    await table.getByRole('button', { name: 'Expand Food & Drink' }).click();
    await groceriesField.waitFor();
    await both(page, 'screen-budget');
  });

  test('"Plan for future" from an expense opens the planned-expense dialog prefilled', async (t) => {
    const page = await openApp(t, run);
    await page
      .getByRole('region', { name: 'Accounts' })
      .getByRole('button', { name: /^Checking / })
      .click();
    await waitForCrumbs(page, ['Household', 'Checking']);
    await page
      .getByRole('table', { name: 'Transactions' })
      .getByRole('row')
      .filter({ hasText: 'Market' })
      .click();
    const edit = page.getByRole('dialog', { name: 'Edit transaction' });
    await edit.getByRole('button', { name: 'Plan for future' }).click();
    const dialog = page.getByRole('dialog', { name: 'Add planned expense' });
    assert.equal(await dialog.getByLabel('Name', { exact: true }).inputValue(), 'Market');
    assert.equal(await dialog.getByLabel('Amount', { exact: true }).inputValue(), '45');
    assert.equal(
      await dialog.getByLabel('Category', { exact: true }).textContent(),
      'Food & Drink / Groceries',
    );
    await dialog.getByRole('button', { name: 'Save', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });

    const stored = await call(run.backend, 'FutureExpenses', 'ListByProfile', [
      run.seeded.profileId,
    ]);
    const market = stored.find((e) => e.name === 'Market');
    assert.deepEqual(
      [market.kind, market.amount, market.currency, market.category_id, market.starts_on],
      ['recurring', 45, 'eur', run.seeded.groceries, `${PREVIOUS.year}-${pad(PREVIOUS.month)}-10`],
    );
  });

  test('the month label opens a grid of months that jumps to any month', async (t) => {
    const page = await openBudget(t);
    const label = (year, month) =>
      page.getByRole('button', { name: `${monthName(month)} ${year}`, exact: true });
    // A month's name is its hidden text (the button shows "Jan").
    const focused = () =>
      page.evaluate(() => document.activeElement?.querySelector('.visually-hidden')?.textContent);
    await label(YEAR, MONTH).click();
    const picker = page.getByRole('dialog', { name: 'Choose month' });
    await picker.getByRole('grid', { name: String(YEAR) }).waitFor();
    assert.equal(await focused(), `${monthName(MONTH)} ${YEAR}`);
    await both(page, 'popover-budget-month-picker');

    // Page Up and Down step a year; the arrows a month, into last month with its budget.
    await page.keyboard.press('PageUp');
    await picker.getByRole('grid', { name: String(YEAR - 1) }).waitFor();
    await page.keyboard.press('PageDown');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await focused(), `${PREVIOUS_NAME} ${PREVIOUS.year}`);
    await page.keyboard.press('Enter');
    await picker.waitFor({ state: 'detached' });
    await label(PREVIOUS.year, PREVIOUS.month).waitFor();
    await page.waitForFunction(
      () => document.querySelector('[aria-label="Budget for Groceries"]')?.value === '80',
    );

    // With the mouse: a year back by its arrow, then a month.
    await label(PREVIOUS.year, PREVIOUS.month).click();
    await picker.getByRole('button', { name: 'Previous year' }).click();
    await picker.getByRole('button', { name: `March ${PREVIOUS.year - 1}`, exact: true }).click();
    await label(PREVIOUS.year - 1, 3).waitFor();
    // Escape closes the grid and keeps the month.
    await label(PREVIOUS.year - 1, 3).click();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Escape');
    await picker.waitFor({ state: 'detached' });
    await label(PREVIOUS.year - 1, 3).waitFor();
  });
});
