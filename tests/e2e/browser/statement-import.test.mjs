// "Import statement" on the account screen: a bank statement chosen in the in-page file browser
// is shown as it will be stored, then imported with the mapping detected from it, and importing
// it again skips every row.
import assert from 'node:assert/strict';
import { copyFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import { accounts, both, call, onboard, openApp, waitForCrumbs } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const STATEMENT = fileURLToPath(new URL('../../data/statements/uk-bank.csv', import.meta.url));

describe('statement import', () => {
  const run = session({
    seed: async (backend) => {
      const { account } = await onboard(backend, {
        profile: { name: 'Household', color: '#7a8aa8', base_currency: 'gbp' },
        account: {
          name: 'Current',
          type: 'checking',
          currency: 'gbp',
          starting_balance: 950,
        },
      });
      const folder = join(backend.home, 'statements');
      await mkdir(folder, { recursive: true });
      await copyFile(STATEMENT, join(folder, 'uk-bank.csv'));
      // The mapping as the configuration dialog saves it after "Autodetect".
      const start = {
        account_id: account.id,
        file_format: 'csv',
        delimiter: ',',
        date_format: 'yyyy-mm-dd',
        number_format: 'COMMA_DOT',
        header_row: 1,
        start_at_row: 2,
        col_date: 1,
        col_description: 2,
        col_expense: 3,
        col_income: null,
        col_amount: null,
        col_party: null,
        sign_convention: 'negative_is_expense',
      };
      const detected = await call(backend, 'CsvImport', 'Autodetect', [
        join(folder, 'uk-bank.csv'),
        start,
      ]);
      await call(backend, 'CsvImport', 'SaveConfig', [{ ...detected, account_id: account.id }]);
      return { folder };
    },
  });

  test('imports a statement, then skips all of it as duplicates', async (t) => {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole('button', { name: /^Current / })
      .click();
    await waitForCrumbs(page, ['Household', 'Current']);

    const importOnce = async () => {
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
        .filter({ hasText: 'uk-bank.csv' })
        .dblclick();
      await dialog.waitFor({ state: 'detached' });
      // With a saved mapping, a confirmation shows what the file will store.
      return page.getByRole('dialog', { name: 'Import statement' });
    };

    const confirmation = await importOnce();
    await confirmation.getByText('40 transactions will be imported.', { exact: true }).waitFor();
    const totals = async () =>
      (await confirmation.locator('.import-totals').innerText()).split(/\s+/).join(' ');
    assert.equal(await totals(), 'Money in +£7,412.57 5 rows Money out −£2,204.43 35 rows');
    await confirmation
      .getByRole('table', { name: 'Preview' })
      .getByRole('cell', { name: '+£1,643.54' })
      .waitFor();
    await confirmation.getByRole('button', { name: 'Import 40 transactions' }).click();
    await page.getByText('Imported 40 transactions.', { exact: true }).waitFor();
    await confirmation.waitFor({ state: 'detached' });
    const register = page.getByRole('table', { name: 'Transactions' });
    await register.getByRole('row').filter({ hasText: 'SALARY ACME LTD' }).first().waitFor();
    // Imported lines wait for review.
    await page.getByRole('tab', { name: 'To review 40' }).waitFor();

    const again = await importOnce();
    await again
      .getByText('0 transactions will be imported, 40 duplicates skipped.', { exact: true })
      .waitFor();
    await again.getByText('Already imported').first().waitFor();
    await both(page, 'dialog-import-confirm-duplicates');
    await again.getByRole('button', { name: 'Import 0 transactions' }).click();
    await page
      .getByText('Imported 0 transactions (40 duplicates skipped).', {
        exact: true,
      })
      .waitFor();
    await page.getByRole('button', { name: 'Mark all reviewed' }).click();
    await page.getByText('All transactions marked reviewed.', { exact: true }).waitFor();
    await page.getByRole('tab', { name: 'To review', exact: true }).waitFor();
  });
});
