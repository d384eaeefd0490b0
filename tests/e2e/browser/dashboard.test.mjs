// The dashboard of a profile with a year of history: its charts, lists and the category
// dialog; then the account screen and the transaction dialogs on the same data, each in both
// themes into tests/e2e/artifacts/.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { accounts, both, call, onboard, openApp } from '../lib/app.mjs';
import { seedYear } from '../lib/history.mjs';
import { session } from '../lib/session.mjs';

describe('dashboard with a year of history', () => {
  const run = session({
    seed: async (backend) => {
      const { profile, account } = await onboard(backend, {
        profile: {
          name: 'Robin Household',
          color: '#7aa89a',
          base_currency: 'eur',
        },
        account: {
          name: 'Checking',
          type: 'checking',
          currency: 'eur',
          starting_balance: 2400,
        },
      });
      const dollars = await call(backend, 'Accounts', 'Create', [
        {
          profile_id: profile.id,
          name: 'Dollars',
          type: 'savings',
          currency: 'usd',
          starting_balance: 1000,
        },
      ]);
      await seedYear(backend, { profileId: profile.id, accountId: account.id });
      return { profile, checking: account, dollars };
    },
  });

  test('charts, spending by category and recent activity', async (t) => {
    const page = await openApp(t, run);
    await page.getByRole('heading', { name: /, Robin$/ }).waitFor();
    const now = new Date();
    const month = now.toLocaleString('en-US', { month: 'long' });
    const card = page.getByRole('region', {
      name: `Spend by category · ${month} ${now.getFullYear()}`,
    });
    await card.getByText('Total spend', { exact: true }).waitFor();
    // Largest first.
    const names = await card.locator('.category-list__name').allTextContents();
    assert.deepEqual(names, ['Rent', 'Groceries', 'Eating out']);

    const overview = page.getByRole('region', { name: '12-month overview' });
    const bars = overview.getByRole('figure', { name: 'Spend vs income' });
    await bars.locator('.recharts-bar-rectangle').first().waitFor();
    assert.equal(await bars.locator('.recharts-bar-rectangle').count(), 24);
    await bars.getByText('Spend', { exact: true }).waitFor();
    await bars.getByText('Income', { exact: true }).waitFor();
    const line = overview.getByRole('figure', { name: 'Net worth' });
    await line.locator('.recharts-line-curve').waitFor();

    const recent = page.getByRole('region', { name: 'Recent activity' });
    assert.equal(await recent.getByRole('listitem').count(), 12);
    await both(page, 'screen-dashboard-history');

    // Another screen opens at its top, not where the dashboard was scrolled to.
    const main = page.getByRole('main');
    await main.evaluate((element) => {
      element.scrollTop = element.scrollHeight;
    });
    assert.ok((await main.evaluate((element) => element.scrollTop)) > 0, 'the dashboard scrolls');
    await page
      .getByRole('navigation', { name: 'Screens' })
      .getByRole('button', { name: 'Budget' })
      .click();
    await page.getByRole('table', { name: 'Categories' }).waitFor();
    assert.equal(await main.evaluate((element) => element.scrollTop), 0);
    await page
      .getByRole('navigation', { name: 'Screens' })
      .getByRole('button', { name: 'Dashboard' })
      .click();
    await page.getByRole('heading', { name: /, Robin$/ }).waitFor();

    // A line in dollars shows in dollars, not in the profile's euros.
    await call(run.backend, 'Transactions', 'Create', [
      {
        profile_id: run.seeded.profile.id,
        account_id: run.seeded.dollars.id,
        date: new Date().toISOString().slice(0, 10),
        amount: -25,
        description: 'Book order',
      },
    ]);
    await page.reload();
    await recent
      .getByRole('listitem')
      .filter({ hasText: 'Book order' })
      .getByText('−$25.00')
      .waitFor();

    await card.locator('.recharts-pie').waitFor();
    await card.getByRole('button', { name: /^Groceries/ }).click();
    const dialog = page.getByRole('dialog', { name: 'Groceries' });
    await dialog.getByText('1 transaction', { exact: true }).waitFor();
    await dialog.getByRole('row').filter({ hasText: 'Weekly shop' }).waitFor();
    await both(page, 'dialog-category-transactions');
    await dialog.getByRole('row').filter({ hasText: 'Weekly shop' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit transaction' });
    // The stored amount, not the one converted for the dashboard's figures.
    assert.match(await editor.getByLabel('Amount', { exact: true }).inputValue(), /^2\d\d\.\d+$/);
    await page.keyboard.press('Escape');
  });

  test('the account screen and the transaction dialogs, in both themes', async (t) => {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole('button', { name: /^Checking / })
      .click();
    const register = page.getByRole('table', { name: 'Transactions' });
    await register.getByRole('row').filter({ hasText: 'Monthly pay' }).first().waitFor();
    await both(page, 'screen-account-register');

    const dialog = (name) => page.getByRole('dialog', { name });
    const close = async () => {
      await page.keyboard.press('Escape');
      await page.getByRole('dialog').waitFor({ state: 'detached' });
    };
    await page.getByRole('button', { name: 'New transaction' }).click();
    await dialog('New transaction').getByLabel('Amount', { exact: true }).fill('12.5');
    await both(page, 'dialog-transaction-expense');
    await dialog('New transaction').getByRole('radio', { name: 'Transfer' }).click();
    await both(page, 'dialog-transaction-transfer');
    // What was typed is not thrown away by Escape without asking.
    await page.keyboard.press('Escape');
    const discard = page.getByRole('alertdialog', { name: 'Discard changes?' });
    await discard.waitFor();
    await both(page, 'dialog-discard-changes');
    await discard.getByRole('button', { name: 'Discard' }).click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });

    await register
      .getByRole('row')
      .filter({ hasText: 'Weekly shop' })
      .first()
      .getByRole('button', { name: 'Split', exact: true })
      .click();
    await dialog('Split transaction')
      .getByRole('group', { name: 'Split part 2' })
      .getByLabel('Amount')
      .fill('10');
    await both(page, 'dialog-split');
    await close();

    await page.getByRole('button', { name: 'Adjust balance' }).click();
    await dialog('Adjust balance').getByLabel('New total (EUR)').fill('5000');
    await both(page, 'dialog-adjust-balance');
    await close();

    await register.getByRole('row').filter({ hasText: 'Dinner' }).first().click();
    // The delete confirmation names what goes; its focused Cancel goes back to the form.
    await dialog('Edit transaction').getByRole('button', { name: 'Delete' }).click();
    const confirm = page.getByRole('alertdialog', { name: 'Delete transaction?' });
    await confirm
      .getByText(/^This will permanently remove “Dinner”.*, −.+ on \w{3} \d+, \d{4}\./)
      .waitFor();
    await both(page, 'dialog-delete-transaction');
    await page.keyboard.press('Enter');
    await confirm.waitFor({ state: 'detached' });
    await dialog('Edit transaction').getByRole('radio', { name: 'Transfer' }).click();
    await dialog('Edit transaction')
      .getByRole('button', { name: /^Link to existing/ })
      .click();
    await dialog('Link as transfer').getByText('No matches found', { exact: true }).waitFor();
    await both(page, 'dialog-link-transfer');
    await close();
  });

  test('the month label jumps the dashboard to another month', async (t) => {
    const page = await openApp(t, run);
    const now = new Date();
    const name = (date) => date.toLocaleString('en-US', { month: 'long' });
    await page.getByRole('heading', { name: /, Robin$/ }).waitFor();
    await page
      .getByRole('button', {
        name: `${name(now)} ${now.getFullYear()}`,
        exact: true,
      })
      .click();
    const picker = page.getByRole('dialog', { name: 'Choose month' });
    await picker.waitFor();
    await both(page, 'popover-dashboard-month-picker');
    // Two rows up: six months back, within the year of history.
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    await picker.waitFor({ state: 'detached' });
    const back = new Date(now.getFullYear(), now.getMonth() - 6, 1);
    await page
      .getByRole('region', {
        name: `Spend by category · ${name(back)} ${back.getFullYear()}`,
      })
      .getByText('Total spend', { exact: true })
      .waitFor();
  });
});
