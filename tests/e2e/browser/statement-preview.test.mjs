// "Import statement" as a new user meets it: an e-money statement with a fee column on an
// account without a mapping opens the import configuration with the mapping detected from the
// file (a single signed amount and its fee), the preview shows what will be stored with the
// totals of money in and out, and the import stores the amounts with their fees taken off. With
// the mapping saved, the next statement is confirmed from the same preview before it is imported.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { accounts, both, call, onboard, openApp, waitForCrumbs } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const HEADER =
  'Completed Date,Description,Type,Product,Started Date,State,Amount,Fee,Currency,Balance';
const JANUARY = [
  HEADER,
  '2025-01-03 09:12:44,Coffee Corner,CARD_PAYMENT,Current,2025-01-03,COMPLETED,-4.50,0.00,EUR,995.50',
  '2025-01-04 12:00:01,Salary,TRANSFER,Current,2025-01-04,COMPLETED,1500.00,0.00,EUR,2495.50',
  '2025-01-06 18:40:10,Exchanged to USD,EXCHANGE,Current,2025-01-06,COMPLETED,-100.00,1.00,EUR,2394.50',
  '2025-01-08 08:05:55,Bakery,CARD_PAYMENT,Current,2025-01-08,COMPLETED,-3.20,0.00,EUR,2391.30',
  '',
].join('\n');
const FEBRUARY = [
  HEADER,
  '2025-02-02 10:00:00,Top-up,TOPUP,Current,2025-02-02,COMPLETED,200.00,0.50,EUR,2590.80',
  '',
].join('\n');

describe('statement preview', () => {
  const run = session({
    seed: async (backend) => {
      const { account } = await onboard(backend, {
        profile: { name: 'Household', color: '#7a8aa8', base_currency: 'eur' },
        account: {
          name: 'E-money',
          type: 'checking',
          currency: 'eur',
          starting_balance: 1000,
        },
      });
      const folder = join(backend.home, 'statements');
      await mkdir(folder, { recursive: true });
      await writeFile(join(folder, 'emoney-january.csv'), JANUARY);
      await writeFile(join(folder, 'emoney-february.csv'), FEBRUARY);
      return { folder, accountId: account.id };
    },
  });

  async function importFile(page, name) {
    await page.getByRole('button', { name: 'Import statement' }).click();
    const dialog = page.getByRole('dialog', { name: 'Choose a statement file' });
    const location = dialog.getByRole('textbox', {
      name: 'Folder',
      exact: true,
    });
    await location.fill(run.seeded.folder);
    await location.press('Enter');
    await dialog
      .getByRole('listbox', { name: 'Folder contents' })
      .getByRole('option')
      .filter({ hasText: name })
      .dblclick();
    await dialog.waitFor({ state: 'detached' });
  }

  const words = async (locator) => (await locator.innerText()).split(/\s+/).join(' ');

  async function inBothSizes(page, name) {
    await both(page, name);
    await page.setViewportSize({ width: 960, height: 640 });
    await both(page, `${name}-narrow`);
    await page.setViewportSize({ width: 1280, height: 820 });
  }

  test('without a mapping: detected from the file, previewed as stored, imported with its fees', async (t) => {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole('button', { name: /^E-money / })
      .click();
    await waitForCrumbs(page, ['Household', 'E-money']);
    await importFile(page, 'emoney-january.csv');

    const config = page.getByRole('dialog', { name: 'Import configuration' });
    await config
      .getByText('Settings detected from emoney-january.csv. Review the mapping, then test it.', {
        exact: true,
      })
      .waitFor();
    // One signed amount with its fee beside it, not a pair of money out and money in.
    assert.equal(await config.getByRole('radio', { name: 'Single column' }).isChecked(), true);
    const shown = async (label) => config.getByLabel(label, { exact: true }).textContent();
    assert.deepEqual(
      [
        await shown('Date format'),
        await shown('Date'),
        await shown('Description'),
        await shown('Amount'),
        await shown('Fee (optional)'),
        await shown('Direction (optional)'),
      ],
      ['YYYY-MM-DD', 'Column 1', 'Column 2', 'Column 7', 'Column 8', '—'],
    );
    await inBothSizes(page, 'dialog-import-detected');
    await config.locator('.dialog__body').evaluate((body) => {
      body.scrollTop = body.scrollHeight;
    });
    await both(page, 'dialog-import-detected-columns');

    // The rarer date notations are one choice away, and the list stays open on them.
    await config.getByLabel('Date format', { exact: true }).click();
    await page.getByRole('option', { name: 'More formats…', exact: true }).click();
    await page.getByRole('option', { name: 'YYYYMMDD', exact: true }).waitFor();
    await page.keyboard.press('Escape');
    assert.equal(await shown('Date format'), 'YYYY-MM-DD');

    await config.getByRole('button', { name: 'Test mapping' }).click();
    const preview = page.getByRole('dialog', { name: 'Test mapping' });
    await preview
      .getByText('All 4 rows parse cleanly and will be imported.', {
        exact: true,
      })
      .waitFor();
    assert.equal(
      await words(preview.locator('.import-totals')),
      'Money in +€1,500.00 1 row Money out −€108.70 3 rows',
    );
    const table = preview.getByRole('table', { name: 'Preview' });
    // The fee is taken off the amount that is stored.
    const exchange = table.getByRole('row').filter({ hasText: 'Exchanged to USD' });
    assert.match(await words(exchange), /^Jan 6, 2025 Exchanged to USD — −€101\.00 /);
    // All ten columns of the file are there beside it, scrolled to rather than cut off.
    await table.getByRole('columnheader', { name: 'Balance' }).waitFor();
    const region = preview.getByRole('region', { name: 'Preview rows' });
    assert.equal(
      await region.evaluate((element) => element.scrollWidth > element.clientWidth),
      true,
    );
    await inBothSizes(page, 'dialog-import-stored-preview');
    await region.evaluate((element) => {
      element.scrollLeft = element.scrollWidth;
    });
    await table.getByRole('cell', { name: '995.50' }).waitFor();
    await both(page, 'dialog-import-stored-preview-scrolled');

    await preview.getByRole('button', { name: 'Import 4 transactions' }).click();
    await page.getByText('Imported 4 transactions.', { exact: true }).waitFor();
    await preview.waitFor({ state: 'detached' });
    const register = page.getByRole('table', { name: 'Transactions' });
    await register.getByRole('row').filter({ hasText: 'Exchanged to USD' }).waitFor();
    const saved = await call(run.backend, 'CsvImport', 'GetConfig', [run.seeded.accountId]);
    assert.deepEqual(
      [saved.col_amount, saved.col_fee, saved.col_expense, saved.col_income],
      [7, 8, null, null],
    );
    const account = await call(run.backend, 'Accounts', 'Get', [run.seeded.accountId]);
    assert.equal(Math.round(account.balance * 100) / 100, 1000 + 1500 - 108.7);
  });

  test('with the mapping saved: the confirmation shows what will be stored, then imports', async (t) => {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole('button', { name: /^E-money / })
      .click();
    await waitForCrumbs(page, ['Household', 'E-money']);
    await importFile(page, 'emoney-february.csv');

    const confirmation = page.getByRole('dialog', { name: 'Import statement' });
    await confirmation
      .getByText(
        "emoney-february.csv into E-money, read with the account's saved mapping. Nothing is stored until you import.",
        { exact: true },
      )
      .waitFor();
    await confirmation.getByText('1 transaction will be imported.', { exact: true }).waitFor();
    assert.equal(
      await words(confirmation.locator('.import-totals')),
      'Money in +€199.50 1 row Money out €0.00 0 rows',
    );
    await inBothSizes(page, 'dialog-import-confirm');
    // Nothing is stored before the import is confirmed.
    const before = await call(run.backend, 'Accounts', 'Get', [run.seeded.accountId]);
    assert.equal(Math.round(before.balance * 100) / 100, 2391.3);

    // "Edit mapping" opens the saved mapping for this statement, not a new detection.
    await confirmation.getByRole('button', { name: 'Edit mapping' }).click();
    const config = page.getByRole('dialog', { name: 'Import configuration' });
    assert.equal(
      await config.getByLabel('Fee (optional)', { exact: true }).textContent(),
      'Column 8',
    );
    assert.equal(await config.getByText(/^Settings detected from/).count(), 0);
    await config.getByRole('button', { name: 'Cancel' }).click();
    await config.waitFor({ state: 'detached' });

    // The import button has the focus: Enter imports.
    await importFile(page, 'emoney-february.csv');
    const button = confirmation.getByRole('button', { name: 'Import 1 transaction' });
    await button.waitFor();
    assert.equal(await button.evaluate((element) => element === document.activeElement), true);
    await page.keyboard.press('Enter');
    await page.getByText('Imported 1 transaction.', { exact: true }).waitFor();
    await confirmation.waitFor({ state: 'detached' });
    await page
      .getByRole('table', { name: 'Transactions' })
      .getByRole('row')
      .filter({ hasText: 'Top-up' })
      .waitFor();
    const after = await call(run.backend, 'Accounts', 'Get', [run.seeded.accountId]);
    assert.equal(Math.round(after.balance * 100) / 100, 2590.8);
  });
});
