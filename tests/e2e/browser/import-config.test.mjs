// The import configuration dialog against a real backend: a Croatian bank's Windows-1250
// statement detected through the in-page file browser, tried in the preview (also with a wrong
// date format), saved; then an import with an unreadable row opens the import-result dialog.
import assert from 'node:assert/strict';
import { copyFile, mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import { accounts, both, call, choose, onboard, openApp, waitForCrumbs } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const STATEMENT = fileURLToPath(
  new URL('../../data/statements/hr-bank-cp1250.csv', import.meta.url),
);

// The same shape as the statement: four lines before the first record; the second record's
// date cannot be read.
const DAMAGED = [
  'Jadranska banka d.d.;;;;;',
  'IBAN: HR1723600001101234565;;;;;',
  'Razdoblje: 01.04.2025. - 30.04.2025.;;;;;',
  'Datum;Opis;Primatelj;Isplata;Uplata;Stanje',
  '02.04.2025.;Coffee;Cafe;3,50;;100,00',
  'yesterday;Broken line;Shop;1,00;;99,00',
  '',
].join('\r\n');

describe('import configuration', () => {
  const run = session({
    seed: async (backend) => {
      const { account } = await onboard(backend, {
        profile: { name: 'Household', color: '#7a8aa8', base_currency: 'eur' },
        account: { name: 'Tekući', type: 'checking', currency: 'eur', starting_balance: 2500 },
      });
      const folder = join(backend.home, 'statements');
      await mkdir(folder, { recursive: true });
      await copyFile(STATEMENT, join(folder, 'hr-bank-cp1250.csv'));
      await writeFile(join(folder, 'april.csv'), DAMAGED);
      return { folder, accountId: account.id };
    },
  });

  async function pickInBrowser(page, name) {
    const dialog = page.getByRole('dialog', { name: 'Choose a statement file' });
    const location = dialog.getByRole('textbox', { name: 'Folder', exact: true });
    await location.fill(run.seeded.folder);
    await location.press('Enter');
    await dialog
      .getByRole('listbox', { name: 'Folder contents' })
      .getByRole('option')
      .filter({ hasText: name })
      .dblclick();
    await dialog.waitFor({ state: 'detached' });
  }

  test('detects a statement, previews it, and saves the mapping', async (t) => {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole('button', { name: /^Tekući / })
      .click();
    await waitForCrumbs(page, ['Household', 'Tekući']);
    await page.getByRole('button', { name: 'Import config' }).click();

    const config = page.getByRole('dialog', { name: 'Import configuration' });
    await config
      .getByText(
        'Configure how CSV exports for the Tekući account are shaped. Saved per-account.',
        { exact: true },
      )
      .waitFor();
    // No saved configuration: the defaults with separate amount columns.
    assert.equal(await config.getByRole('radio', { name: 'Separate columns' }).isChecked(), true);
    assert.equal(await config.getByLabel('Delimiter').textContent(), ', comma');

    await config.getByRole('button', { name: 'Autodetect' }).click();
    await pickInBrowser(page, 'hr-bank-cp1250.csv');
    await page
      .getByText('Settings detected from the file. Review the mapping, then test it.', {
        exact: true,
      })
      .waitFor();
    const shown = async (label) => config.getByLabel(label, { exact: true }).textContent();
    assert.deepEqual(
      [
        await shown('Delimiter'),
        await shown('Date format'),
        await shown('Number format'),
        await shown('Header row'),
        await shown('Start at row'),
        await shown('Date'),
        await shown('Description'),
        await shown('Expense (optional)'),
        await shown('Income (optional)'),
        await shown('Party (optional)'),
      ],
      [
        '; semicolon',
        'DD.MM.YYYY.',
        '1.234.567,89',
        'Row 4',
        'Row 5',
        'Column 1',
        'Column 2',
        'Column 4',
        'Column 5',
        'Column 3',
      ],
    );
    await both(page, 'dialog-import-config');

    await config.getByRole('button', { name: 'Test mapping' }).click();
    const test = page.getByRole('dialog', { name: 'Test mapping' });
    await test.getByText('hr-bank-cp1250.csv', { exact: true }).waitFor();
    await test
      .getByText('All 60 rows parse cleanly and will be imported.', { exact: true })
      .waitFor();
    await test.getByText('3 of 60 rows shown', { exact: true }).waitFor();
    const table = test.getByRole('table', { name: 'Preview' });
    await table.getByRole('columnheader', { name: 'Opis plaćanja Description' }).waitFor();
    // The description as stored, and the file's cell it comes from.
    const description = table.getByRole('cell', { name: 'Kupnja HEP Opskrba kartica *9779' });
    await description.first().waitFor();
    assert.equal(await description.count(), 2);
    await both(page, 'dialog-import-preview');

    // A date format that does not fit the file: every sample row fails.
    await test.getByRole('button', { name: 'Back to config' }).click();
    await choose(page, 'Date format', 'YYYY-MM-DD');
    await config.getByRole('button', { name: 'Test mapping' }).click();
    await test
      .getByText(/^None of the 60 sample rows can be imported\. First error: bad date: .*\. Check/)
      .waitFor();
    assert.equal(
      await table.locator('tbody tr.import-preview__row--failed').count(),
      3,
      'every shown row is tinted',
    );
    await both(page, 'dialog-import-preview-failing');

    await test.getByRole('button', { name: 'Back to config' }).click();
    await choose(page, 'Date format', 'DD.MM.YYYY.');
    await config.getByRole('button', { name: 'Save configuration' }).click();
    await config.waitFor({ state: 'detached' });
    const saved = await call(run.backend, 'CsvImport', 'GetConfig', [run.seeded.accountId]);
    assert.deepEqual(
      [
        saved.delimiter,
        saved.date_format,
        saved.number_format,
        saved.header_row,
        saved.start_at_row,
        saved.col_date,
        saved.col_description,
        saved.col_expense,
        saved.col_income,
        saved.col_amount,
        saved.col_party,
      ],
      [';', 'dd.mm.yyyy.', 'DOT_COMMA', 4, 5, 1, 2, 4, 5, null, 3],
    );

    // An import with an unreadable row reports it in the result dialog.
    await page.getByRole('button', { name: 'Import statement' }).click();
    await pickInBrowser(page, 'april.csv');
    const confirmation = page.getByRole('dialog', { name: 'Import statement' });
    await confirmation
      .getByText("1 transaction will be imported, 1 row can't be read.", { exact: true })
      .waitFor();
    await confirmation.getByRole('button', { name: 'Import 1 transaction' }).click();
    const result = page.getByRole('dialog', { name: 'Import finished with problems' });
    await result
      .getByText('Imported 1 transaction. 1 row could not be read and were not imported.', {
        exact: true,
      })
      .waitFor();
    const problem = result.getByRole('table', { name: 'Problem rows' }).getByRole('row').nth(1);
    assert.match(await problem.innerText(), /^6\s+bad date/);
    await both(page, 'dialog-import-result');
    await result.getByRole('button', { name: 'Close' }).click();
    await page
      .getByRole('table', { name: 'Transactions' })
      .getByRole('row')
      .filter({ hasText: 'Coffee' })
      .waitFor();
  });
});
