// The account screen and the transaction dialogs against a real backend: entering, changing,
// splitting, linking and adjusting through the page, then what the register and the sidebar
// show. One backend with one profile in euros: Checking and Savings in euros, Dollars in USD.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  accounts,
  bothSizes,
  call,
  choose,
  onboard,
  openApp,
  waitForCrumbs,
  waitForValue,
} from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const DATE = '2026-01-15';

describe('account screen and transaction dialogs', () => {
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
      const more = async (name, currency) =>
        call(backend, 'Accounts', 'Create', [
          {
            profile_id: profile.id,
            name,
            type: 'savings',
            currency,
            starting_balance: 0,
          },
        ]);
      const savings = await more('Savings', 'eur');
      const dollars = await more('Dollars', 'usd');
      return { profileId: profile.id, checking: account, savings, dollars };
    },
  });
  const seeded = () => run.seeded;

  const create = (fields) =>
    call(run.backend, 'Transactions', 'Create', [
      {
        profile_id: seeded().profileId,
        date: DATE,
        description: '',
        ...fields,
      },
    ]);

  async function openAccount(t, name) {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole('button', { name: new RegExp(`^${name} `) })
      .click();
    await waitForCrumbs(page, ['Household', name]);
    return page;
  }

  const register = (page) => page.getByRole('table', { name: 'Transactions' });
  const row = (page, text) => register(page).getByRole('row').filter({ hasText: text });
  const sidebarAccount = (page, label) =>
    accounts(page).getByRole('button', { name: label, exact: true });

  test('an expense, an income and a cross-currency transfer move the balances', async (t) => {
    const page = await openAccount(t, 'Checking');
    await register(page)
      .getByText('No transactions yet. Add one manually, or import a CSV.', {
        exact: true,
      })
      .waitFor();

    await page.getByRole('button', { name: 'New transaction' }).click();
    let dialog = page.getByRole('dialog', { name: 'New transaction' });
    await dialog.getByText('Log a single expense or income.', { exact: true }).waitFor();
    assert.equal(await dialog.getByRole('radio', { name: 'Expense' }).isChecked(), true);
    // Without a recipient there is nothing to suggest from.
    assert.equal(
      await dialog
        .getByRole('button', {
          name: 'Add a recipient to suggest a category from history',
        })
        .isDisabled(),
      true,
    );
    await dialog.getByLabel('Amount', { exact: true }).fill('42.50');
    await dialog.getByLabel('Description', { exact: true }).fill('Groceries');
    await dialog.getByRole('button', { name: 'Add transaction' }).click();
    await dialog.waitFor({ state: 'detached' });
    await row(page, 'Groceries').getByText('−€42.50', { exact: true }).waitFor();
    await sidebarAccount(page, 'Checking €957.50').waitFor();

    await page.getByRole('button', { name: 'New transaction' }).click();
    dialog = page.getByRole('dialog', { name: 'New transaction' });
    await dialog.getByRole('radio', { name: 'Income' }).click();
    await dialog.getByRole('combobox', { name: 'Sender (optional)' }).fill('Employer');
    await dialog.getByLabel('Amount', { exact: true }).fill('100');
    await dialog.getByRole('button', { name: 'Add transaction' }).click();
    await dialog.waitFor({ state: 'detached' });
    // Without a description the party names the line.
    await row(page, 'Employer').getByText('+€100.00', { exact: true }).waitFor();
    await sidebarAccount(page, 'Checking €1,057.50').waitFor();

    await page.getByRole('button', { name: 'New transaction' }).click();
    dialog = page.getByRole('dialog', { name: 'New transaction' });
    await dialog.getByRole('radio', { name: 'Transfer' }).click();
    await dialog.getByText('Move money between two of your accounts.', { exact: true }).waitFor();
    await choose(page, 'To account', 'Dollars');
    await dialog.getByText("Cross-currency — converted at today's FX rate.").waitFor();
    await dialog.getByLabel('Amount', { exact: true }).fill('200');
    const destination = dialog.getByLabel('Amount in destination currency');
    const rates = await call(run.backend, 'Fx', 'LatestAll');
    const expected = Math.round(((200 * rates.eur) / rates.usd) * 100) / 100;
    assert.equal(Number(await destination.inputValue()), expected);
    await dialog.getByLabel('Description', { exact: false }).fill('To dollars');
    await dialog.getByRole('button', { name: 'Add transaction' }).click();
    await dialog.waitFor({ state: 'detached' });
    await row(page, 'To dollars').getByText('Transfer to Dollars', { exact: true }).waitFor();
    await sidebarAccount(page, 'Checking €857.50').waitFor();
    const usd = new Intl.NumberFormat('en-US', {
      style: 'currency',
      currency: 'USD',
    });
    // A foreign account also shows its value in euros after its own balance.
    await accounts(page)
      .getByRole('button', {
        name: `Dollars ${usd.format(expected)} ≈ €200.00`,
      })
      .waitFor();
  });

  test('a transfer leg turned into an expense asks what happens to the other leg', async (t) => {
    const page = await openAccount(t, 'Checking');
    await row(page, 'To dollars').click();
    const dialog = page.getByRole('dialog', { name: 'Edit transaction' });
    await dialog.getByText("Update the transfer's accounts, amount, or date.").waitFor();
    assert.equal(await dialog.getByRole('radio', { name: 'Transfer' }).isChecked(), true);
    await dialog.getByRole('radio', { name: 'Expense' }).click();
    await dialog.getByRole('button', { name: 'Save changes' }).click();

    const confirm = page.getByRole('alertdialog', {
      name: 'Convert to expense?',
    });
    await confirm
      .getByText('This transfer has a paired transaction in Dollars. Choose what happens to it.', {
        exact: true,
      })
      .waitFor();
    await confirm.getByRole('button', { name: 'Delete it' }).waitFor();
    await confirm.getByRole('button', { name: 'Keep & unlink' }).click();
    await confirm.waitFor({ state: 'detached' });
    await row(page, 'To dollars').getByText('−€200.00', { exact: true }).waitFor();
    assert.equal(await row(page, 'To dollars').getByText('Transfer to Dollars').count(), 0);

    // The other leg stays, now a plain transaction of its own.
    const kept = await call(run.backend, 'AccountView', 'Transactions', [
      seeded().dollars.id,
      '',
      '',
      50,
      0,
    ]);
    assert.equal(kept.length, 1);
    assert.equal(kept[0].transfer_id, null);
  });

  test('a split one cent short cannot be saved until the remainder is added', async (t) => {
    await create({
      account_id: seeded().checking.id,
      amount: -100,
      description: 'Big shop',
    });
    const page = await openAccount(t, 'Checking');
    await row(page, 'Big shop').getByRole('button', { name: 'Split', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Split transaction' });
    const part = (n) => dialog.getByRole('group', { name: `Split part ${n}` });
    // Parts are typed in the expense's direction and stored with its sign.
    assert.equal(await part(1).getByLabel('Amount').inputValue(), '100.00');
    await part(1).getByLabel('Amount').fill('60');
    await part(1).getByLabel('Description').fill('Food');
    await part(2).getByLabel('Amount').fill('40.01');
    await dialog.getByText('0.01 over', { exact: true }).waitFor();
    await part(2).getByLabel('Amount').fill('39.99');
    await part(2).getByLabel('Description').fill('Soap');
    await dialog.getByText('0.01 remaining', { exact: true }).waitFor();
    assert.equal(
      await dialog.getByRole('button', { name: 'Split', exact: true }).isDisabled(),
      true,
    );

    await part(2).getByRole('button', { name: 'Add the remaining 0.01 to this part' }).click();
    await dialog.getByText('Fully allocated', { exact: true }).waitFor();
    assert.equal(await part(2).getByLabel('Amount').inputValue(), '40');
    await dialog.getByRole('button', { name: 'Split', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });

    const parent = row(page, 'Big shop');
    await parent.getByText('Split', { exact: true }).waitFor();
    await parent.getByRole('button', { name: 'Expand' }).click();
    await row(page, 'Soap').getByText('−€40.00', { exact: true }).waitFor();
    await parent.getByRole('button', { name: 'Collapse' }).click();
    await row(page, 'Soap').waitFor({ state: 'detached' });
  });

  test('two transactions in different accounts linked as one transfer', async (t) => {
    const out = await create({
      account_id: seeded().checking.id,
      amount: -75,
      description: 'Cash to savings',
    });
    await create({
      account_id: seeded().savings.id,
      amount: 75,
      description: 'Cash in',
    });
    const page = await openAccount(t, 'Checking');
    await row(page, 'Cash to savings').click();
    let dialog = page.getByRole('dialog', { name: 'Edit transaction' });
    await dialog.getByRole('radio', { name: 'Transfer' }).click();
    await dialog.getByRole('button', { name: /^Link to existing transaction/ }).click();

    dialog = page.getByRole('dialog', { name: 'Link as transfer' });
    await dialog.getByText('Matching transactions', { exact: true }).waitFor();
    await dialog.getByRole('row').filter({ hasText: 'Cash in' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.getByText('Transactions linked as a transfer.', { exact: true }).waitFor();
    await row(page, 'Cash to savings').getByText('Transfer to Savings').waitFor();
    const linked = await call(run.backend, 'Transactions', 'Get', [out.id]);
    assert.ok(linked.transfer_id);
  });

  test('a balance adjustment sets the balance and shows as an adjustment', async (t) => {
    const page = await openAccount(t, 'Checking');
    const before = (await call(run.backend, 'Accounts', 'Get', [seeded().checking.id])).balance;
    await page.getByRole('button', { name: 'Adjust balance' }).click();
    const dialog = page.getByRole('dialog', { name: 'Adjust balance' });
    await dialog.getByLabel('New total (EUR)').fill('2000');
    const increase = new Intl.NumberFormat('en-US', {
      style: 'currency',
      currency: 'EUR',
    });
    await dialog
      .getByText(`+${increase.format(2000 - before)} increase`, { exact: true })
      .waitFor();
    await dialog.getByLabel('Note').fill('Counted');
    await dialog.getByRole('button', { name: 'Save adjustment' }).click();
    await dialog.waitFor({ state: 'detached' });
    await sidebarAccount(page, 'Checking €2,000.00').waitFor();
    await row(page, 'Counted').getByText('Adjustment', { exact: true }).waitFor();
  });

  test('a search without a match says so, and the filters say when nothing is left', async (t) => {
    const page = await openAccount(t, 'Checking');
    const search = page.getByRole('searchbox', { name: 'Search transactions' });
    await search.fill('zzzz');
    await register(page)
      .getByText('Nothing matches "zzzz". Try a different search.', {
        exact: true,
      })
      .waitFor();
    await search.fill('');
    await row(page, 'Groceries').waitFor();
    await page.getByRole('tab', { name: /^Uncategorized/ }).click();
    await row(page, 'Groceries').waitFor();
    await page.getByRole('tab', { name: /^To review/ }).click();
    await register(page).getByText('No transactions need review.', { exact: true }).waitFor();
  });

  test('an amount searched as the register shows it finds its rows, either sign', async (t) => {
    const shop = await call(run.backend, 'Accounts', 'Create', [
      {
        profile_id: seeded().profileId,
        name: 'Shop',
        type: 'checking',
        currency: 'eur',
        starting_balance: 0,
      },
    ]);
    await create({ account_id: shop.id, amount: -47.8, description: 'Bakery' });
    await create({ account_id: shop.id, amount: 47.8, description: 'Bakery refund' });
    await create({ account_id: shop.id, amount: -147.8, description: 'Wine' });
    await create({ account_id: shop.id, amount: 3200, description: 'Bonus' });
    t.after(() => call(run.backend, 'AppSettings', 'Set', ['number_format', 'COMMA_DOT']));

    // The rows listed, by description (the longest name a row holds).
    const names = ['Bakery refund', 'Bakery', 'Wine', 'Bonus'];
    const descriptions = async (page) =>
      (await register(page).getByRole('row').allInnerTexts())
        .map((line) => names.find((name) => line.includes(name)))
        .filter((name) => name !== undefined);
    const expectFound = async (page, text, expected) => {
      await page.getByRole('searchbox', { name: 'Search transactions' }).fill(text);
      const deadline = Date.now() + 10_000;
      for (;;) {
        const seen = await descriptions(page);
        if (JSON.stringify([...seen].sort()) === JSON.stringify([...expected].sort())) return;
        if (Date.now() > deadline) assert.deepEqual(seen.sort(), [...expected].sort(), text);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    };
    const page = await openAccount(t, 'Shop');
    await row(page, 'Wine').waitFor();
    await expectFound(page, '47.80', ['Bakery refund', 'Bakery']);
    await expectFound(page, '-47.80', ['Bakery refund', 'Bakery']);
    await expectFound(page, '3,200', ['Bonus']);
    await expectFound(page, '3,200.00', ['Bonus']);
    // As text, as before: 47.8 is also in 147.8.
    await expectFound(page, '47.8', ['Bakery refund', 'Bakery', 'Wine']);

    await call(run.backend, 'AppSettings', 'Set', ['number_format', 'DOT_COMMA']);
    const comma = await openAccount(t, 'Shop');
    await row(comma, 'Wine').waitFor();
    await expectFound(comma, '47,80', ['Bakery refund', 'Bakery']);
    await expectFound(comma, '3.200,00', ['Bonus']);
    await bothSizes(comma, 'screen-account-amount-search');
  });

  test('120 transactions load as 50, 100 and 120 rows, and no fourth page', async (t) => {
    const busy = await call(run.backend, 'Accounts', 'Create', [
      {
        profile_id: seeded().profileId,
        name: 'Busy',
        type: 'checking',
        currency: 'eur',
        starting_balance: 0,
      },
    ]);
    for (let i = 1; i <= 120; i += 1) {
      await create({
        account_id: busy.id,
        amount: -i,
        description: `Line ${i}`,
      });
    }
    const page = await openApp(t, run);
    const offsets = [];
    page.on('request', (request) => {
      if (request.url().endsWith('/api/call/AccountView/Transactions')) {
        offsets.push(request.postDataJSON()[4]);
      }
    });
    await accounts(page)
      .getByRole('button', { name: /^Busy / })
      .click();
    await row(page, 'Line 120').first().waitFor();
    const body = register(page).getByRole('rowgroup').nth(1);
    for (const last of ['Line 51', 'Line 1']) {
      // Scroll until the next page's rows arrive at the end.
      for (let tries = 0; tries < 40; tries += 1) {
        await body.evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
        if ((await row(page, new RegExp(`^${last}\\b|\\b${last}$`)).count()) > 0) break;
        await page.waitForTimeout(100);
      }
    }
    await body.evaluate((el) => el.scrollTo({ top: el.scrollHeight }));
    await register(page).getByText('Line 1', { exact: true }).waitFor();
    await page.waitForTimeout(500);
    assert.deepEqual(offsets, [0, 50, 100]);
  });

  test('party suggestions by keyboard; the transfer asks for the sent amount first', async (t) => {
    const page = await openAccount(t, 'Checking');
    await page.getByRole('button', { name: 'New transaction' }).click();
    const dialog = page.getByRole('dialog', { name: 'New transaction' });
    await dialog.getByRole('radio', { name: 'Income' }).click();
    const party = dialog.getByRole('combobox', { name: 'Sender (optional)' });
    await party.fill('mploy');
    await dialog.getByRole('option', { name: 'Employer' }).waitFor();
    await party.press('ArrowDown');
    assert.equal(
      await dialog.getByRole('option', { name: 'Employer' }).getAttribute('aria-selected'),
      'true',
    );
    // Enter takes the suggestion and leaves the dialog open.
    await party.press('Enter');
    assert.equal(await party.inputValue(), 'Employer');
    await dialog.getByRole('option').first().waitFor({ state: 'detached' });
    await party.fill('mploy');
    await dialog.getByRole('option', { name: 'Employer' }).waitFor();
    // Escape closes the suggestions, not the dialog.
    await party.press('Escape');
    await dialog.getByRole('option').first().waitFor({ state: 'detached' });
    assert.equal(await party.inputValue(), 'mploy');

    await dialog.getByRole('radio', { name: 'Transfer' }).click();
    const top = async (label) => (await dialog.getByLabel(label, { exact: true }).boundingBox()).y;
    assert.ok(
      (await top('Amount')) < (await top('Amount in destination currency')),
      'the amount sent comes before the amount that arrives',
    );
    // Cancel asks before throwing the typed fields away; its focused "Cancel" keeps them.
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    const discard = page.getByRole('alertdialog', { name: 'Discard changes?' });
    await discard.waitFor();
    await page.keyboard.press('Enter');
    await discard.waitFor({ state: 'detached' });
    assert.ok(await dialog.getByRole('radio', { name: 'Transfer' }).isChecked());
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await discard.getByRole('button', { name: 'Discard' }).click();
    await dialog.waitFor({ state: 'detached' });
  });

  test('a long title in "Recent activity" ends in an ellipsis', async (t) => {
    const now = new Date();
    const today = [now.getFullYear(), now.getMonth() + 1, now.getDate()]
      .map((n) => String(n).padStart(2, '0'))
      .join('-');
    await create({
      account_id: seeded().checking.id,
      amount: -3,
      date: today,
      description: 'A very long description '.repeat(8).trim(),
    });
    const page = await openApp(t, run);
    const title = page
      .getByRole('region', { name: 'Recent activity' })
      .getByText(/^A very long description/);
    const { clipped, overflow } = await title.evaluate((el) => ({
      clipped: el.scrollWidth > el.clientWidth,
      overflow: getComputedStyle(el).textOverflow,
    }));
    assert.deepEqual({ clipped, overflow }, { clipped: true, overflow: 'ellipsis' });
  });

  test('a date is typed in the user pattern or as YYYY-MM-DD, or chosen in the calendar', async (t) => {
    await call(run.backend, 'AppSettings', 'Set', ['date_format', 'dd.mm.yyyy.']);
    t.after(() => call(run.backend, 'AppSettings', 'Set', ['date_format', 'yyyy-mm-dd']));
    const page = await openAccount(t, 'Savings');
    await page.getByRole('button', { name: 'New transaction' }).click();
    const dialog = page.getByRole('dialog', { name: 'New transaction' });
    const date = dialog.getByLabel('Date', { exact: true });
    const add = dialog.getByRole('button', { name: 'Add transaction' });
    await dialog.getByLabel('Amount', { exact: true }).fill('7');
    await dialog.getByLabel('Description', { exact: true }).fill('Dated by hand');

    // A day that does not exist stays as typed, says so, and holds the dialog back.
    await date.fill('31.02.2026');
    await dialog.getByText('No such date.', { exact: true }).waitFor();
    assert.equal(await date.getAttribute('aria-invalid'), 'true');
    assert.equal(await add.isDisabled(), true);
    await date.press('Enter');
    assert.equal(await dialog.isVisible(), true);
    await date.fill('2026-13-45');
    await dialog.getByText('No such date.', { exact: true }).waitFor();
    await date.fill('4.12');
    await date.press('Tab');
    await dialog.getByText('Not a date: use DD.MM.YYYY. or YYYY-MM-DD.', { exact: true }).waitFor();

    // YYYY-MM-DD is read under any pattern, and shown back in the user's.
    await date.fill('2025-12-04');
    await date.press('Tab');
    assert.equal(await date.inputValue(), '04.12.2025.');
    assert.equal(await date.getAttribute('aria-invalid'), null);
    assert.equal(await add.isDisabled(), false);

    // The calendar opens on the field's day; the arrow keys and Enter choose another.
    await date.focus();
    await date.press('Alt+ArrowDown');
    const calendar = page.getByRole('dialog', { name: 'Calendar' });
    await calendar.getByRole('grid', { name: 'December 2025' }).waitFor();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await calendar.waitFor({ state: 'detached' });
    assert.equal(await date.inputValue(), '05.12.2025.');

    // The year list jumps; Escape then closes the calendar alone, changing nothing.
    await dialog.getByRole('button', { name: 'Choose date' }).click();
    await calendar.getByRole('combobox', { name: 'Year' }).selectOption('2024');
    await calendar.getByRole('grid', { name: 'December 2024' }).waitFor();
    await page.keyboard.press('Escape');
    await calendar.waitFor({ state: 'detached' });
    assert.equal(await dialog.isVisible(), true);
    // The calendar hands the focus back a moment after it has gone.
    await waitForValue(
      () => date.evaluate((field) => field === document.activeElement),
      true,
      'the focus back in the date field',
    );
    assert.equal(await date.inputValue(), '05.12.2025.');

    await add.click();
    await dialog.waitFor({ state: 'detached' });
    const [stored] = await call(run.backend, 'Transactions', 'ListByAccount', [
      seeded().savings.id,
      'Dated by hand',
      10,
      0,
    ]);
    assert.equal(stored.date, '2025-12-05');
  });
});
