// Every screen and dialog in the light and the dark theme, into tests/e2e/artifacts/, on a
// profile with accounts and assets in several currencies. The pictures are for looking at; the
// test only checks that each one shows what it was taken for.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { accounts, assets, both, call, onboard, openApp, rail } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

describe('screenshots', () => {
  const run = session({
    seed: async (backend) => {
      const { profile } = await onboard(backend, {
        profile: { name: 'Household', color: '#7aa89a', base_currency: 'eur' },
        account: { name: 'Checking', type: 'checking', currency: 'eur', starting_balance: 2450.1 },
      });
      const add = (type, name, currency, balance, archived = false) =>
        call(backend, 'Accounts', 'Create', [
          { profile_id: profile.id, name, type, currency, starting_balance: balance },
        ]).then((a) => archived && call(backend, 'Accounts', 'SetArchived', [a.id, true]));
      await add('credit_card', 'Visa', 'eur', -320.4);
      await add('savings', 'Savings account', 'usd', 5000);
      await add('crypto', 'Cold wallet', 'btc', 0.25);
      await add('cash', 'Old cash box', 'eur', 12, true);
      for (const [name, value, currency] of [
        ['Family Home', 350000, 'eur'],
        ['Car', 12000, 'usd'],
      ]) {
        await call(backend, 'Assets', 'Create', [
          { profile_id: profile.id, name, value, currency },
        ]);
      }
      await call(backend, 'Profiles', 'Create', [
        { name: 'Side Business', color: 'oklch(65% 0.10 258)', base_currency: 'gbp' },
      ]);
      await call(backend, 'App', 'SetActiveProfile', [profile.id]);
    },
  });

  test('screens', async (t) => {
    const page = await openApp(t, run);
    await page.getByRole('heading', { name: /, Household$/ }).waitFor();
    await accounts(page)
      .getByRole('button', { name: /^Savings account/ })
      .waitFor();
    await both(page, 'screen-dashboard');

    await accounts(page).getByRole('button', { name: 'Show archived accounts' }).click();
    await accounts(page).getByRole('button', { name: /^Visa/ }).click();
    await page.getByRole('button', { name: 'Edit account' }).waitFor();
    await both(page, 'screen-account');

    await assets(page).getByRole('button', { name: /^Car/ }).click();
    await page.getByRole('button', { name: 'Update value' }).waitFor();
    await both(page, 'screen-asset');

    const nav = page.getByRole('navigation', { name: 'Screens' });
    await nav.getByRole('button', { name: 'Budget' }).click();
    await page.getByRole('table', { name: 'Categories' }).waitFor();
    await both(page, 'screen-budget');

    await nav.getByRole('button', { name: 'Reports' }).click();
    await nav.getByRole('button', { name: 'Spending by Category' }).click();
    await page.getByRole('heading', { name: 'Spending by Category' }).waitFor();
    await page.getByText('No transactions for the selected categories and period.').waitFor();
    await both(page, 'screen-reports');

    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    await page.getByRole('list', { name: 'Exchange rates' }).waitFor();
    await both(page, 'screen-settings');
    // The test run fixes the database file and reaches no update service.
    await page.getByText('The data folder is fixed by FERNBOOK_DB.', { exact: true }).waitFor();
    await page.getByText('Couldn’t check for updates', { exact: true }).scrollIntoViewIfNeeded();
    await both(page, 'screen-settings-lower');

    await rail(page).getByRole('button', { name: 'Everyone — combined' }).click();
    await page.getByRole('heading', { name: 'Everyone, combined' }).waitFor();
    await page.getByRole('region', { name: 'Per profile' }).getByRole('button').first().waitFor();
    await both(page, 'screen-everyone');

    // A tooltip of the rail.
    await rail(page).getByRole('button', { name: 'Household' }).hover();
    await page.getByRole('tooltip', { name: 'Household' }).waitFor();
    await both(page, 'tooltip-rail');
  });

  test('the narrow window', async (t) => {
    const page = await openApp(t, run, { width: 700, height: 820 });
    await page.getByRole('heading', { name: /, Household$/ }).waitFor();
    await both(page, 'narrow-screen');
    await page.getByRole('button', { name: 'Show sidebar' }).click();
    await accounts(page)
      .getByRole('button', { name: /^Checking/ })
      .waitFor();
    await both(page, 'narrow-overlay');
  });

  // The window's smallest size with the sidebar open leaves the screens about 600 pixels.
  test('the smallest window', async (t) => {
    const page = await openApp(t, run, { width: 960, height: 640 });
    await page.getByRole('heading', { name: /, Household$/ }).waitFor();
    const fits = () =>
      page.evaluate(() => {
        const main = document.querySelector('.frame__main');
        const root = document.documentElement;
        return {
          screenFits: main.scrollWidth <= main.clientWidth,
          pageStill: root.scrollHeight <= root.clientHeight && root.scrollWidth <= root.clientWidth,
        };
      });

    await accounts(page).getByRole('button', { name: /^Checking/ }).click();
    await page.getByRole('button', { name: 'New transaction' }).waitFor();
    assert.deepEqual(await fits(), { screenFits: true, pageStill: true }, 'account screen');
    const heading = (name) =>
      page.locator('.register__row--head').getByText(name, { exact: true }).boundingBox();
    const description = await heading('Description');
    const category = await heading('Category');
    assert.ok(description.x + description.width <= category.x, 'the headings do not overlap');
    assert.ok(category.x - description.x >= 100, 'the description has room');
    await both(page, 'smallest-account');

    const nav = page.getByRole('navigation', { name: 'Screens' });
    await nav.getByRole('button', { name: 'Budget' }).click();
    await page.getByRole('table', { name: 'Categories' }).waitFor();
    assert.deepEqual(await fits(), { screenFits: true, pageStill: true }, 'budget screen');
    await both(page, 'smallest-budget');
  });

  test('dialogs', async (t) => {
    const page = await openApp(t, run);
    await page.getByRole('heading', { name: /, Household$/ }).waitFor();
    const dialog = (name) => page.getByRole('dialog', { name });
    const close = async () => {
      await page.keyboard.press('Escape');
      await page.getByRole('dialog').waitFor({ state: 'detached' });
    };

    await accounts(page).getByRole('button', { name: 'Add account' }).click();
    await dialog('Add account').getByLabel('Account name').fill('Travel card');
    await both(page, 'dialog-add-account');
    await dialog('Add account').getByLabel('Type').click();
    await page.getByRole('listbox').waitFor();
    await both(page, 'dialog-add-account-type');
    await page.keyboard.press('Escape');
    await dialog('Add account').getByLabel('Currency').click();
    await page.getByPlaceholder('Search currency…').fill('fr');
    await both(page, 'dialog-add-account-currency');
    await page.keyboard.press('Escape');
    await close();

    await accounts(page).getByRole('button', { name: /^Visa/ }).click();
    await page.getByRole('button', { name: 'Edit account' }).click();
    await dialog('Edit account').waitFor();
    await both(page, 'dialog-edit-account');
    await dialog('Edit account').getByRole('button', { name: 'Delete' }).click();
    await dialog('Delete account?').waitFor();
    await both(page, 'dialog-delete-account');
    await close();

    await assets(page).getByRole('button', { name: 'Add asset' }).click();
    await dialog('Add asset').waitFor();
    await both(page, 'dialog-add-asset');
    await close();
    await assets(page).getByRole('button', { name: /^Car/ }).click();
    await page.getByRole('button', { name: 'Update value' }).click();
    await dialog('Edit asset').getByText(/^≈ /).waitFor();
    await both(page, 'dialog-edit-asset');
    await dialog('Edit asset').getByRole('button', { name: 'Delete' }).click();
    await dialog('Delete asset?').waitFor();
    await both(page, 'dialog-delete-asset');
    await close();

    await rail(page).getByRole('button', { name: 'Add profile' }).click();
    await dialog('Add profile').waitFor();
    await both(page, 'dialog-add-profile');
    await close();
    await page.getByRole('button', { name: 'Edit profile' }).click();
    await dialog('Edit profile').waitFor();
    await both(page, 'dialog-edit-profile');
    await dialog('Edit profile').getByRole('button', { name: 'Delete' }).click();
    await dialog('Delete profile?').waitFor();
    await both(page, 'dialog-delete-profile');
    await close();

    await page
      .getByRole('navigation', { name: 'Screens' })
      .getByRole('button', { name: 'Budget' })
      .click();
    await page.getByRole('button', { name: 'New category' }).click();
    await dialog('Add category').getByLabel('Parent category (optional)').click();
    await page.getByPlaceholder('Search category…').fill('food');
    await both(page, 'dialog-add-category-parent');
    await page.keyboard.press('Enter');
    await dialog('Add category').getByLabel('Name', { exact: true }).fill('Bakery');
    await both(page, 'dialog-add-category');
    await close();

    const tree = page.getByRole('table', { name: 'Categories' });
    const coffee = tree
      .getByRole('row')
      .filter({ has: page.getByText('Coffee', { exact: true }) });
    await coffee.getByRole('button', { name: 'Edit category' }).click();
    await dialog('Edit category').getByRole('button', { name: 'Delete' }).click();
    await dialog('Delete category?').waitFor();
    await both(page, 'dialog-delete-category');
    await close();

    const food = tree
      .getByRole('row')
      .filter({ has: page.getByText('Food & Drink', { exact: true }) });
    await food.getByRole('button', { name: 'Edit category' }).click();
    await dialog('Edit category').waitFor();
    await both(page, 'dialog-edit-category');
    await close();

    // The group confirmation, over the category dialog: budget rows or transactions on a leaf.
    const profileId = (await call(run.backend, 'App', 'Bootstrap')).active_profile_id;
    const leaf = (await call(run.backend, 'Categories', 'ListByProfile', [profileId])).find(
      (c) => c.name === 'Rent',
    );
    const checking = (await call(run.backend, 'Accounts', 'ListByProfile', [profileId])).find(
      (a) => a.name === 'Checking',
    );
    for (const day of ['01', '02']) {
      await call(run.backend, 'Transactions', 'Create', [
        {
          profile_id: profileId,
          account_id: checking.id,
          date: `2026-0${day.at(-1)}-01`,
          amount: -900,
          description: 'Rent',
          category_id: leaf.id,
        },
      ]);
    }
    const rent = tree
      .getByRole('row')
      .filter({ has: page.getByText('Rent', { exact: true }) });
    await rent.getByRole('button', { name: 'Add subcategory' }).click();
    await dialog('Add category').getByLabel('Name', { exact: true }).fill('Parking');
    await dialog('Add category').getByRole('button', { name: 'Add category' }).click();
    await page.getByRole('alertdialog', { name: 'Turn "Rent" into a group?' }).waitFor();
    await both(page, 'dialog-group-confirmation');
    await page.getByRole('alertdialog').getByRole('button', { name: 'Cancel' }).click();
    await close();
  });
});
