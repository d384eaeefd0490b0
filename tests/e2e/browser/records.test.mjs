// Accounts, assets and categories through their dialogs, keyboard use of a dialog, and the
// narrow window, on one backend with one onboarded profile ("Household", in euros).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  accounts,
  assets,
  call,
  choose,
  waitForCrumbs,
  onboard,
  openApp,
  rail,
  search,
  waitForValue,
} from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

describe('record dialogs', () => {
  const run = session({
    seed: async (backend) => {
      const created = await onboard(backend, {
        profile: { name: 'Household', color: '#7a8aa8', base_currency: 'eur' },
        account: { name: 'Checking', type: 'checking', currency: 'eur', starting_balance: 1000 },
      });
      return created.profile.id;
    },
  });
  const profileId = () => run.seeded;

  const storedAccount = async (name) =>
    (await call(run.backend, 'Accounts', 'ListByProfile', [profileId()])).find(
      (a) => a.name === name,
    );

  test('adding, editing, archiving and deleting an account', async (t) => {
    const page = await openApp(t, run);
    await accounts(page).getByRole('button', { name: 'Add account' }).click();
    let dialog = page.getByRole('dialog', { name: 'Add account' });
    await dialog.getByText('Track a bank account, credit card, or other liquid balance.').waitFor();
    await dialog.getByLabel('Account name').fill('Visa');
    await choose(page, 'Type', 'Credit Card');
    await dialog.getByText('How much you currently owe on this account.').waitFor();
    // The amount owed is entered as a positive figure: a minus sign cannot be typed.
    await dialog.getByLabel('Amount owed').fill('-500');
    assert.equal(await dialog.getByLabel('Amount owed').inputValue(), '500');
    await dialog.getByRole('button', { name: 'Add account' }).click();
    await dialog.waitFor({ state: 'detached' });

    const visa = accounts(page).getByRole('button', { name: 'Visa -€500.00' });
    await visa.waitFor();
    await accounts(page).getByText('= €500.00', { exact: true }).waitFor();
    assert.equal((await storedAccount('Visa')).starting_balance, -500);

    await visa.click();
    await waitForCrumbs(page, ['Household', 'Visa']);
    await page.getByRole('button', { name: 'Edit account' }).click();
    dialog = page.getByRole('dialog', { name: 'Edit account' });
    assert.equal(await dialog.getByLabel('Amount owed').inputValue(), '500');
    assert.equal(await dialog.getByLabel('Type').inputValue(), 'Credit Card');
    assert.equal(await dialog.getByLabel('Currency').inputValue(), 'EUR');
    await dialog.getByLabel('Account name').fill('Visa Gold');
    await dialog.getByLabel('Amount owed').fill('650');
    await dialog.getByRole('button', { name: 'Save changes' }).click();
    await dialog.waitFor({ state: 'detached' });
    await accounts(page).getByRole('button', { name: 'Visa Gold -€650.00' }).waitFor();
    assert.equal((await storedAccount('Visa Gold')).starting_balance, -650);

    // Archived accounts leave the list; the eye button brings them back after a divider.
    await page.getByRole('button', { name: 'Edit account' }).click();
    await page.getByRole('button', { name: 'Archive' }).click();
    await dialog.waitFor({ state: 'detached' });
    const gold = accounts(page).getByRole('button', { name: /^Visa Gold/ });
    await gold.waitFor({ state: 'detached' });
    await accounts(page).getByText('= €1,000.00', { exact: true }).waitFor();
    await accounts(page).getByRole('button', { name: 'Show archived accounts' }).click();
    await gold.waitFor();
    await accounts(page).getByRole('separator').waitFor();
    await accounts(page).getByRole('button', { name: 'Hide archived accounts' }).click();
    await gold.waitFor({ state: 'detached' });
    assert.equal((await storedAccount('Visa Gold')).archived, true);

    await accounts(page).getByRole('button', { name: 'Show archived accounts' }).click();
    await gold.click();
    await page.getByRole('button', { name: 'Edit account' }).click();
    await page.getByRole('button', { name: 'Unarchive' }).click();
    await dialog.waitFor({ state: 'detached' });
    assert.equal((await storedAccount('Visa Gold')).archived, false);

    await page.getByRole('button', { name: 'Edit account' }).click();
    await dialog.getByRole('button', { name: 'Delete' }).click();
    const confirm = page.getByRole('dialog', { name: 'Delete account?' });
    await confirm
      .getByText('Permanently delete Visa Gold and all of its transactions. This cannot be undone.')
      .waitFor();
    assert.deepEqual(await confirm.getByRole('listitem').allTextContents(), [
      'The credit card account "Visa Gold"',
      'All transactions recorded against it',
      'Its CSV import configuration, if any',
    ]);
    // Once deleted, the account is asked for no more (each such read could only fail).
    const goldId = (await storedAccount('Visa Gold')).id;
    const askedAfter = [];
    let deleted = false;
    page.on('response', (response) => {
      if (response.url().endsWith('/api/call/Accounts/Delete')) deleted = true;
    });
    page.on('request', (request) => {
      if (deleted && (request.postData() ?? '').includes(goldId)) askedAfter.push(request.url());
    });
    await confirm.getByRole('button', { name: 'Delete permanently' }).click();
    await confirm.waitFor({ state: 'detached' });
    await waitForCrumbs(page, ['Household', 'Dashboard']);
    await gold.waitFor({ state: 'detached' });
    assert.equal(await storedAccount('Visa Gold'), undefined);
    await page.getByRole('region', { name: /^Spend by category/ }).waitFor();
    assert.equal(deleted, true);
    assert.deepEqual(askedAfter, []);
  });

  test('a crypto account takes a crypto currency and eight decimals', async (t) => {
    const page = await openApp(t, run);
    await accounts(page).getByRole('button', { name: 'Add account' }).click();
    const dialog = page.getByRole('dialog', { name: 'Add account' });
    assert.equal(await dialog.getByLabel('Currency').textContent(), 'EUR · Euro');
    await choose(page, 'Type', 'Crypto');
    assert.equal(await dialog.getByLabel('Currency').textContent(), 'BTC · Bitcoin');
    await dialog.getByLabel('Starting value').fill('0.123456789');
    assert.equal(await dialog.getByLabel('Starting value').inputValue(), '0.12345678');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  test('adding an asset and updating its value', async (t) => {
    const page = await openApp(t, run);
    await assets(page).getByRole('button', { name: 'Add asset' }).click();
    let dialog = page.getByRole('dialog', { name: 'Add asset' });
    await dialog.getByLabel('Asset name').fill('Family Home');
    await dialog.getByLabel('Current value').fill('350000');
    await dialog.getByRole('button', { name: 'Add asset' }).click();
    await dialog.waitFor({ state: 'detached' });
    await assets(page).getByRole('button', { name: 'Family Home €350,000.00' }).waitFor();
    await assets(page).getByText('= €350,000.00', { exact: true }).waitFor();

    // An asset in another currency shows its value in euros too, and the total turns "≈".
    await assets(page).getByRole('button', { name: 'Add asset' }).click();
    dialog = page.getByRole('dialog', { name: 'Add asset' });
    await dialog.getByLabel('Asset name').fill('Car');
    await dialog.getByLabel('Current value').fill('10000');
    await search(page, 'Currency', 'USD');
    await dialog.getByRole('button', { name: 'Add asset' }).click();
    await dialog.waitFor({ state: 'detached' });
    const car = assets(page).getByRole('button', { name: /^Car \$10,000\.00 ≈ €[0-9,.]+$/ });
    await car.waitFor();
    await assets(page)
      .getByText(/^≈ €3[0-9]{2},[0-9]{3}\.[0-9]{2}$/)
      .waitFor();

    await car.click();
    await waitForCrumbs(page, ['Household', 'Car']);
    await page.getByText('Asset · USD', { exact: true }).waitFor();
    await page.getByText('Current value', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Update value' }).click();
    dialog = page.getByRole('dialog', { name: 'Edit asset' });
    const value = dialog.getByLabel('Current value');
    await page.waitForFunction(
      () => document.activeElement?.getAttribute('inputmode') === 'decimal',
    );
    assert.equal(await value.evaluate((el) => el === document.activeElement), true);
    await dialog.getByText(/^≈ €[0-9,.]+$/).waitFor();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('9500');
    await page.keyboard.press('Enter');
    await dialog.waitFor({ state: 'detached' });
    await assets(page)
      .getByRole('button', { name: /^Car \$9,500\.00/ })
      .waitFor();
    const stored = await call(run.backend, 'Assets', 'ListByProfile', [profileId()]);
    assert.deepEqual(stored.map((a) => [a.name, a.value, a.currency]).sort(), [
      ['Car', 9500, 'usd'],
      ['Family Home', 350000, 'eur'],
    ]);
  });

  test('a subcategory under a leaf with transactions asks to turn it into a group', async (t) => {
    const categories = await call(run.backend, 'Categories', 'ListByProfile', [profileId()]);
    const groceries = categories.find((c) => c.name === 'Groceries');
    const checking = await storedAccount('Checking');
    const spent = await call(run.backend, 'Transactions', 'Create', [
      {
        profile_id: profileId(),
        account_id: checking.id,
        date: '2026-03-05',
        amount: -42.5,
        description: 'Market',
        category_id: groceries.id,
      },
    ]);

    const page = await openApp(t, run);
    await page
      .getByRole('navigation', { name: 'Screens' })
      .getByRole('button', { name: 'Budget' })
      .click();
    const tree = page.getByRole('table', { name: 'Categories' });
    const row = tree
      .getByRole('row')
      .filter({ has: page.getByText('Groceries', { exact: true }) });
    await row.getByRole('button', { name: 'Add subcategory' }).click();
    const dialog = page.getByRole('dialog', { name: 'Add category' });
    await dialog
      .getByText('Create a top-level category or nest it under an existing one.')
      .waitFor();
    assert.equal(
      await dialog.getByLabel('Parent category (optional)').textContent(),
      'Food & Drink / Groceries',
    );
    // The parent is chosen already: the focus waits in the name, and Enter adds.
    const name = dialog.getByLabel('Name', { exact: true });
    assert.equal(await name.evaluate((field) => field === document.activeElement), true);
    await page.keyboard.type('Organic');
    await page.keyboard.press('Enter');

    // The dashboard the page opens on has read this month's budgets, which stores a row (0) for
    // every category: that row counts as the leaf's budget and moves with the transaction.
    const confirm = page.getByRole('alertdialog', { name: 'Turn "Groceries" into a group?' });
    await confirm
      .getByText(
        'Groups only total up their subcategories, they cannot hold transactions of their own. ' +
          '1 transaction and the budget on "Groceries" will move into a new "Groceries / Other" subcategory, ' +
          'where you can rename, merge, or recategorize them anytime.',
      )
      .waitFor();
    // The confirmation takes the focus, on its safe choice.
    assert.equal(
      await confirm
        .getByRole('button', { name: 'Cancel' })
        .evaluate((button) => button === document.activeElement),
      true,
    );
    const names = async () =>
      (await call(run.backend, 'Categories', 'ListByProfile', [profileId()])).map((c) => c.name);
    assert.equal(
      (await names()).includes('Organic'),
      false,
      'nothing is created before confirming',
    );
    await confirm.getByRole('button', { name: 'Create subcategory' }).click();
    await confirm.waitFor({ state: 'detached' });
    await dialog.waitFor({ state: 'detached' });

    await tree.getByText('Organic', { exact: true }).waitFor();
    const after = await call(run.backend, 'Categories', 'ListByProfile', [profileId()]);
    const other = after.find((c) => c.name === 'Other' && c.parent_id === groceries.id);
    assert.ok(other, 'an "Other" child holds the group\'s former data');
    assert.equal(
      (await call(run.backend, 'Transactions', 'Get', [spent.id])).category_id,
      other.id,
    );
  });

  test('a dialog used by keyboard alone', async (t) => {
    const page = await openApp(t, run);
    await assets(page).getByRole('button', { name: 'Add asset' }).focus();
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Add asset' });
    await dialog.waitFor();
    // The first field has the focus; Tab walks the fields, Enter saves.
    await page.keyboard.type('Savings bond');
    await page.keyboard.press('Tab');
    await page.keyboard.type('1200');
    await page.keyboard.press('Tab');
    assert.equal(
      await page.evaluate(() => document.activeElement?.getAttribute('role')),
      'combobox',
    );
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    await dialog.waitFor({ state: 'detached' });
    const bond = assets(page).getByRole('button', { name: 'Savings bond €1,200.00' });
    await bond.waitFor();

    // Escape closes without a change; Tab never leaves the open dialog.
    await bond.focus();
    await page.keyboard.press('Enter');
    await page
      .getByRole('heading', { name: 'Savings bond' })
      .or(page.getByText('Asset · EUR'))
      .first()
      .waitFor();
    await page.getByRole('button', { name: 'Edit asset' }).focus();
    await page.keyboard.press('Enter');
    const edit = page.getByRole('dialog', { name: 'Edit asset' });
    await edit.waitFor();
    for (let i = 0; i < 8; i += 1) {
      await page.keyboard.press('Tab');
      assert.equal(await edit.evaluate((el) => el.contains(document.activeElement)), true);
    }
    await page.keyboard.type('ignored');
    await page.keyboard.press('Escape');
    await edit.waitFor({ state: 'detached' });
    await bond.waitFor();
    // The focus is back where the dialog was opened from, a moment after it has gone.
    await waitForValue(
      () =>
        page
          .getByRole('button', { name: 'Edit asset' })
          .evaluate((button) => button === document.activeElement),
      true,
      'the focus back on "Edit asset"',
    );
  });

  test('Control-B hides and shows the sidebar', async (t) => {
    const page = await openApp(t, run);
    await accounts(page).waitFor();
    await page.keyboard.press('Control+b');
    await accounts(page).waitFor({ state: 'detached' });
    const toggle = page.getByRole('button', { name: 'Show sidebar' });
    assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
    await page.keyboard.press('Control+b');
    await accounts(page).waitFor();
    await page.getByRole('button', { name: 'Hide sidebar' }).click();
    await accounts(page).waitFor({ state: 'detached' });
  });

  test('a narrow window shows the sidebar over the screen', async (t) => {
    const page = await openApp(t, run, { width: 700, height: 820 });
    await page.getByRole('heading', { name: /, Household$/ }).waitFor();
    assert.equal(await rail(page).count(), 0, 'no rail beside the screen');
    assert.equal(await accounts(page).count(), 0, 'no sidebar beside the screen');
    const main = await page.getByRole('main').boundingBox();
    assert.equal(main.x, 0, 'the screen takes the whole width');

    await page.getByRole('button', { name: 'Show sidebar' }).click();
    const overlay = page.getByRole('dialog', { name: 'Navigation' });
    await accounts(overlay)
      .getByRole('button', { name: /^Checking/ })
      .waitFor();
    const panel = await overlay.boundingBox();
    assert.equal(panel.x, 0);
    assert.ok(panel.width < 700, 'the panel lies over part of the screen');
    assert.deepEqual(await page.getByRole('main').boundingBox(), main, 'the screen stays put');
    await page.keyboard.press('Escape');
    await overlay.waitFor({ state: 'detached' });

    await page.keyboard.press('Control+b');
    await overlay.getByRole('button', { name: 'Budget' }).click();
    await overlay.waitFor({ state: 'detached' });
    await page.getByRole('heading', { name: 'Monthly budget' }).waitFor();
  });
});
