// "Import statement" with the banks' own formats: an OFX, a QIF and a CAMT.053 file, each chosen
// in the in-page file browser, open the statement dialog with what the file says of itself in
// place of a column mapping and what it will store, and import without a mapping. An OFX file of
// another account than the one imported before asks first; a statement in another currency
// than the account's is refused.
import { copyFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import { accounts, both, call, onboard, openApp, waitForCrumbs } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const FORMATS = fileURLToPath(new URL('../../data/statements/formats/', import.meta.url));
const FILES = [
  'ofx102-checking.ofx',
  'qfx-checking.qfx',
  'desktop-checking.qif',
  'camt053-001-02.xml',
];

describe('statement formats', () => {
  const run = session({
    seed: async (backend) => {
      const { profile } = await onboard(backend, {
        profile: { name: 'Household', color: '#7a8aa8', base_currency: 'usd' },
        account: { name: 'Checking', type: 'checking', currency: 'usd', starting_balance: 0 },
      });
      for (const [name, currency] of [
        ['Joint', 'usd'],
        ['Girokonto', 'eur'],
      ]) {
        await call(backend, 'Accounts', 'Create', [
          { profile_id: profile.id, name, type: 'checking', currency, starting_balance: 0 },
        ]);
      }
      const folder = join(backend.home, 'statements');
      await mkdir(folder, { recursive: true });
      for (const name of FILES) {
        await copyFile(join(FORMATS, name), join(folder, name));
      }
      return { folder };
    },
  });

  test('imports one file of each format through the statement dialog', async (t) => {
    const page = await openApp(t, run);
    const statementDialog = page.getByRole('dialog', { name: 'Import statement' });

    const open = async (account, file) => {
      await accounts(page)
        .getByRole('button', { name: new RegExp(`^${account} `) })
        .click();
      await waitForCrumbs(page, ['Household', account]);
      await page.getByRole('button', { name: 'Import statement' }).click();
      const files = page.getByRole('dialog', { name: 'Choose a statement file' });
      const location = files.getByRole('textbox', { name: 'Folder', exact: true });
      await location.fill(run.seeded.folder);
      await location.press('Enter');
      await files
        .getByRole('listbox', { name: 'Folder contents' })
        .getByRole('option')
        .filter({ hasText: file })
        .dblclick();
      await files.waitFor({ state: 'detached' });
    };
    const fact = (label) =>
      statementDialog
        .locator('.statement-facts__item')
        .filter({ has: page.locator('dt', { hasText: new RegExp(`^${label}$`) }) })
        .locator('dd');
    const expectFacts = async (facts) => {
      for (const [label, value] of Object.entries(facts)) {
        await fact(label).getByText(value, { exact: true }).waitFor();
      }
    };

    // OFX: the statement's facts instead of a mapping, and its rows as they will be stored.
    await open('Checking', 'ofx102-checking.ofx');
    await expectFacts({
      Account: '000123456789',
      Currency: 'USD',
      Period: 'Jan 1, 2025 – Jan 31, 2025',
      Rows: '7 rows',
    });
    await statementDialog
      .getByText('7 transactions will be imported.', { exact: true })
      .waitFor();
    await statementDialog
      .getByRole('table', { name: 'Preview' })
      .getByRole('cell', { name: 'POS PURCHASE 01/02' })
      .waitFor();
    await both(page, 'dialog-import-statement-ofx');
    // The import button has the focus: Enter imports.
    await page.keyboard.press('Enter');
    await page.getByText('Imported 7 transactions.', { exact: true }).waitFor();
    await statementDialog.waitFor({ state: 'detached' });
    await page
      .getByRole('table', { name: 'Transactions' })
      .getByRole('row')
      .filter({ hasText: 'DIRECT DEP' })
      .first()
      .waitFor();

    // Another account's OFX file into the same account asks first; Cancel keeps the dialog.
    await open('Checking', 'qfx-checking.qfx');
    await expectFacts({ Account: '7700123', Rows: '5 rows' });
    await statementDialog.getByRole('button', { name: 'Import 5 transactions' }).click();
    const ask = page.getByRole('alertdialog', { name: "Import another account's statement?" });
    await ask
      .getByText(
        'This file is for account 7700123, but the last OFX statement imported into Checking was for account 000123456789.',
        { exact: true },
      )
      .waitFor();
    await both(page, 'dialog-import-statement-other-account');
    await page.keyboard.press('Escape');
    await ask.waitFor({ state: 'detached' });
    await statementDialog.getByRole('button', { name: 'Import 5 transactions' }).click();
    await ask.getByRole('button', { name: 'Import 5 transactions' }).click();
    await page.getByText('Imported 5 transactions.', { exact: true }).waitFor();

    // QIF names no account number or currency; its splits and transfers import too.
    await open('Joint', 'desktop-checking.qif');
    await expectFacts({ Account: 'Everyday Checking', Currency: 'Not stated', Rows: '8 rows' });
    await both(page, 'dialog-import-statement-qif');
    await statementDialog.getByRole('button', { name: 'Import 8 transactions' }).click();
    await page.getByText('Imported 8 transactions.', { exact: true }).waitFor();

    // A statement in another currency than the account's is refused.
    await open('Joint', 'camt053-001-02.xml');
    await page
      .getByText('this statement is in EUR, but the account Joint is in USD', { exact: true })
      .waitFor();
    await statementDialog.waitFor({ state: 'detached' });

    // CAMT.053 into the account of its currency, then again: every entry is known by its id.
    await open('Girokonto', 'camt053-001-02.xml');
    await expectFacts({ Account: 'DE89370400440532013000', Currency: 'EUR', Rows: '9 rows' });
    await statementDialog.getByRole('button', { name: 'Import 9 transactions' }).click();
    await page.getByText('Imported 9 transactions.', { exact: true }).waitFor();
    await open('Girokonto', 'camt053-001-02.xml');
    await statementDialog
      .getByText('0 transactions will be imported, 9 duplicates skipped.', { exact: true })
      .waitFor();
    await statementDialog.getByText('Already imported').first().waitFor();
    await both(page, 'dialog-import-statement-camt-again');
    await statementDialog.getByRole('button', { name: 'Import 0 transactions' }).click();
    await page
      .getByText('Imported 0 transactions (9 duplicates skipped).', { exact: true })
      .waitFor();
  });
});
