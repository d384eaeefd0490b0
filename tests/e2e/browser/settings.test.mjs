// The settings screen: every control written and applied elsewhere on the page, the exchange
// rates, the update states against a stand-in for the vendor's service, the programs the screen
// opens, and last the data folder moved from the screen, the page reconnecting after the restart.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, describe, test } from 'node:test';
import {
  accounts,
  both,
  bothSizes,
  call,
  choose,
  onboard,
  openApp,
  rail,
  waitForValue,
} from '../lib/app.mjs';
import { fakeOpeners } from '../lib/openers.mjs';
import { session } from '../lib/session.mjs';
import { startVendorStandIn } from '../lib/vendor-stand-in.mjs';

describe('settings', () => {
  let vendor;
  let openers;
  const run = session({
    env: async () => {
      vendor = await startVendorStandIn({ latestRelease: '0.11.0' });
      vendor.release();
      openers = await fakeOpeners();
      // The default data folder, so that it can be moved.
      return {
        FERNBOOK_API: vendor.baseUrl,
        FERNBOOK_DB: null,
        PATH: openers.path,
      };
    },
    seed: async (backend) => {
      const { profile } = await onboard(backend, {
        profile: { name: 'Household', color: '#7aa89a', base_currency: 'usd' },
        account: {
          name: 'Checking',
          type: 'checking',
          currency: 'usd',
          starting_balance: 1234.5,
        },
      });
      for (const [type, name, currency, balance] of [
        ['savings', 'Euro savings', 'eur', 500],
        ['cash', 'Yen', 'jpy', 20000],
        ['crypto', 'Wallet', 'btc', 0.1],
      ]) {
        await call(backend, 'Accounts', 'Create', [
          {
            profile_id: profile.id,
            name,
            type,
            currency,
            starting_balance: balance,
          },
        ]);
      }
      return { profile };
    },
  });
  after(() => vendor?.close());

  const section = (page, name) => page.getByRole('region', { name });
  // The page shows a setting at once and stores it on its way: wait for the stored value.
  const waitForSetting = (key, value) =>
    waitForValue(async () => (await call(run.backend, 'AppSettings', 'GetAll'))[key], value, key);
  async function openSettings(t) {
    const page = await openApp(t, run);
    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await page.getByRole('heading', { name: 'Settings', exact: true }).waitFor();
    return page;
  }

  test('the general and appearance controls are stored and applied at once', async (t) => {
    const page = await openSettings(t);
    const general = section(page, 'General');

    await choose(page, 'Number format', '1.234.567,89');
    await waitForSetting('number_format', 'DOT_COMMA');
    await rail(page).getByRole('button', { name: 'Household' }).click();
    await accounts(page)
      .getByRole('button', { name: /^Checking \$1\.234,50/ })
      .waitFor();
    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await choose(page, 'Number format', '1,234,567.89');

    const rates = section(page, 'Exchange rates');
    await rates.getByText('Daily rates against USD. Updated 2026-09-29.').waitFor();
    await choose(page, 'Date format', 'DD.MM.YYYY.');
    await rates
      .getByText('Daily rates against USD. Updated 29.09.2026.', {
        exact: true,
      })
      .waitFor();
    await waitForSetting('date_format', 'dd.mm.yyyy.');
    await choose(page, 'Date format', 'YYYY-MM-DD');

    await general.getByRole('radio', { name: 'Sunday' }).click();
    await general.getByRole('radio', { name: 'Sunday', checked: true }).waitFor();
    await waitForSetting('first_day_of_week', 'sunday');

    await page.getByRole('radio', { name: 'Dark' }).click();
    await page.waitForFunction(() => document.documentElement.classList.contains('dark'));
    await waitForSetting('theme', 'dark');
    await page.getByRole('radio', { name: 'System' }).click();
    await page.waitForFunction(() => !document.documentElement.classList.contains('dark'));
    // Arrow keys through the choice as fast as they come: the last choice shown is stored.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.getByRole('radio', { name: 'Dark', checked: true }).waitFor();
    await waitForSetting('theme', 'dark');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.getByRole('radio', { name: 'System', checked: true }).waitFor();
    await waitForSetting('theme', 'system');
    await page.waitForFunction(() => !document.documentElement.classList.contains('dark'));

    const snapshots = page.getByRole('switch', { name: 'Auto-snapshot' });
    assert.equal(await snapshots.getAttribute('aria-checked'), 'true');
    await snapshots.click();
    await page.getByRole('switch', { name: 'Auto-snapshot', checked: false }).waitFor();
    await waitForSetting('auto_snapshot_enabled', 'false');
    await snapshots.click();
    await page.getByRole('switch', { name: 'Auto-snapshot', checked: true }).waitFor();
    await waitForSetting('auto_snapshot_enabled', 'true');
  });

  test('rates read both ways; a new base currency re-bases them', async (t) => {
    const page = await openSettings(t);
    const rates = section(page, 'Exchange rates');
    const lines = rates.getByRole('list', { name: 'Exchange rates' }).getByRole('listitem');
    await lines.first().waitFor();
    // Crypto first; a yen is worth less than 0.1 dollars, so one dollar is shown in yen.
    const texts = await lines.allInnerTexts();
    assert.deepEqual(
      texts.map((text) => text.trim().slice(0, 3)),
      ['BTC', 'EUR', 'JPY'],
    );
    const jpy = lines.filter({ hasText: 'JPY' });
    await jpy.getByText(/^1 USD = \d{3}\.\d{2} JPY$/).waitFor();
    await jpy.getByRole('button', { name: 'Show as 1 JPY = … USD' }).click();
    await jpy.getByText(/^1 JPY = 0\.\d{6} USD$/).waitFor();
    await jpy.getByRole('button', { name: 'Show as 1 USD = … JPY' }).waitFor();
    await lines
      .filter({ hasText: 'EUR' })
      .getByText(/^1 EUR = 1\.\d{4} USD$/)
      .waitFor();
    await lines
      .filter({ hasText: 'Bitcoin' })
      .getByText(/^1 BTC = [\d,]+\.\d{2} USD$/)
      .waitFor();
    // The shipped rates are from September 2026.
    await rates.getByText(/^Rates are \d+ days? old\. /).waitFor();

    await rates.getByRole('button', { name: 'Refresh' }).click();
    await rates.getByRole('button', { name: 'Refresh', disabled: false }).waitFor();

    await choose(page, 'Base currency', 'EUR');
    await rates.getByText('Daily rates against EUR. Updated 2026-09-29.').waitFor();
    await waitForSetting('base_currency', 'eur');
    await lines
      .filter({ hasText: 'US Dollar' })
      .getByText(/^1 USD = 0\.\d{4} EUR$/)
      .waitFor();
    assert.deepEqual(
      (await lines.allInnerTexts()).map((text) => text.trim().slice(0, 3)),
      ['BTC', 'JPY', 'USD'],
    );
    await choose(page, 'Base currency', 'USD');
  });

  test('each update state shows its lines and buttons', async (t) => {
    const page = await openSettings(t);
    const updates = section(page, 'Updates');
    await updates.getByText('Current version: 0.10.0', { exact: true }).waitFor();
    await updates.getByText('Available version: 0.11.0', { exact: true }).waitFor();
    await updates.scrollIntoViewIfNeeded();
    await both(page, 'screen-settings-update');

    // Opening the download page fails here: said in the section.
    await openers.exitWith(3);
    await updates.getByRole('button', { name: 'Download 0.11.0' }).click();
    await updates
      .getByText('Couldn’t open the download in your browser. Try the download again.')
      .waitFor();
    assert.match((await openers.calls()).at(-1), /^xdg-open https?:\/\/\S+\/download\/latest$/);
    await openers.exitWith(0);

    vendor.setLatestRelease('0.10.0');
    await updates.getByRole('button', { name: 'Check again' }).click();
    await updates.getByText('Fernbook is up to date', { exact: true }).waitFor();
    assert.equal(await updates.getByText('Available version: 0.11.0').count(), 0);

    vendor.setLatestRelease(null);
    await updates.getByRole('button', { name: 'Check for updates' }).click();
    await updates.getByText('Couldn’t check for updates', { exact: true }).waitFor();
    assert.equal(await updates.getByText('Fernbook is up to date').count(), 0);

    vendor.setLatestRelease('0.10.0');
    await updates.getByRole('button', { name: 'Try again' }).click();
    await updates.getByText('Fernbook is up to date', { exact: true }).waitFor();
  });

  test('the database folder and the support address open in other programs', async (t) => {
    const page = await openSettings(t);
    const data = section(page, 'Data');
    const folder = join(run.backend.home, '.config', 'fernbook');
    await data.getByText(`${folder} (default)`, { exact: true }).waitFor();
    assert.equal(await data.getByRole('button', { name: 'Use Default…' }).count(), 0);

    await data.getByRole('button', { name: 'Show in Files' }).click();
    await waitForCall(/^gdbus call --session .*ShowItems \['file:\/\/\S+\/fernbook\.db'\]/);
    // Without a desktop neither program answers (xdg-open ends with status 3): the notice
    // names the folder instead of "Something went wrong".
    await openers.exitWith(3);
    await data.getByRole('button', { name: 'Show in Files' }).click();
    await page
      .getByText(`No file manager could be opened. Your data is in ${folder}`, { exact: true })
      .waitFor();
    await bothSizes(page, 'screen-settings-show-in-files-failed');
    await openers.exitWith(0);
    await page.getByRole('link', { name: 'support@fernbook.invalid' }).click();
    await waitForCall(/^xdg-open mailto:support@fernbook\.invalid$/);
    assert.ok(page.url().startsWith(run.backend.origin), 'the page stayed');
    await section(page, 'About').getByText('v0.10.0', { exact: true }).waitFor();
  });

  async function waitForCall(pattern) {
    const deadline = Date.now() + 10_000;
    while (!(await openers.calls()).some((line) => pattern.test(line))) {
      assert.ok(Date.now() < deadline, `no call like ${pattern}: ${await openers.calls()}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  test('the data folder moves from the screen; the page reconnects after the restart', async (t) => {
    const page = await openSettings(t);
    const data = section(page, 'Data');
    const target = join(run.backend.home, 'Sync', 'Fernbook');
    await mkdir(target, { recursive: true });

    await data.getByRole('button', { name: 'Change…' }).click();
    const picker = page.getByRole('dialog', { name: 'Choose a data folder' });
    const location = picker.getByRole('textbox', {
      name: 'Folder',
      exact: true,
    });
    await location.fill(target);
    await location.press('Enter');
    await picker.getByRole('button', { name: 'Choose', exact: true }).click();

    const confirm = page.getByRole('alertdialog', {
      name: 'Change data folder',
    });
    await confirm
      .getByText(
        `Your database and snapshots will be moved to ${target} and the app will restart.`,
        { exact: true },
      )
      .waitFor();
    await confirm.getByText(/^If this folder syncs with a cloud service/).waitFor();
    await both(page, 'dialog-change-data-folder');
    const reread = page.waitForResponse(
      (r) => r.url().endsWith('/api/call/App/GetDataDirInfo') && r.status() === 200,
      { timeout: 30_000 },
    );
    await confirm.getByRole('button', { name: 'Move & Restart' }).click();
    await data.getByRole('button', { name: 'Restarting…' }).waitFor();
    assert.equal(await data.getByRole('button', { name: 'Restarting…' }).isDisabled(), true);

    // The program ends and starts again; the page reads the new location by itself.
    assert.deepEqual(await run.backend.exited, { code: 0, signal: null });
    await reread;
    await data.getByText(target, { exact: true }).waitFor({ timeout: 30_000 });
    await data.getByRole('button', { name: 'Change…' }).waitFor();
    assert.ok(existsSync(join(target, 'fernbook.db')));

    // And back to the default folder.
    await data.getByRole('button', { name: 'Use Default…' }).click();
    const back = page.getByRole('alertdialog', {
      name: 'Use default location',
    });
    await back
      .getByText(
        'Your data will be moved back to the default app data folder and the app will restart. The current folder is left untouched.',
      )
      .waitFor();
    await back.getByRole('button', { name: 'Move & Restart' }).click();
    await data.getByRole('button', { name: 'Restarting…' }).waitFor();
    await data.getByText(/ \(default\)$/).waitFor({ timeout: 30_000 });
    await rail(page).getByRole('button', { name: 'Household' }).waitFor();
  });
});
