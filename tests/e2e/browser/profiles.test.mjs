// The first start through onboarding, then profiles on the rail and the theme, on one backend
// whose state the tests build on in order.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  accounts,
  call,
  choose,
  openApp,
  rail,
  search,
  shot,
  waitForCrumbs,
  waitForValue,
} from '../lib/app.mjs';
import { session } from '../lib/session.mjs';
const GREETING = /^Good (morning|afternoon|evening), /;

describe('profiles', () => {
  const run = session();

  test('a first start onboards into the new profile without a reload', async (t) => {
    const page = await openApp(t, run);
    await page.evaluate(() => {
      window.__sameDocument = true;
    });

    await page.getByRole('heading', { name: 'Welcome to Fernbook' }).waitFor();
    for (const text of [
      'Create your profile',
      'Pick a display name, base currency, and color.',
      'Add your first account',
      'Choose a type, currency, and starting balance.',
    ]) {
      await page.getByText(text, { exact: true }).waitFor();
    }
    await shot(page, 'onboarding-welcome-light');
    await page.emulateMedia({ colorScheme: 'dark' });
    await shot(page, 'onboarding-welcome-dark');
    await page.emulateMedia({ colorScheme: 'light' });
    // The start button has the focus: Enter begins.
    await page.keyboard.press('Enter');

    await page.getByRole('heading', { name: 'Set up your profile' }).waitFor();
    await page.getByText('Step 1 of 2', { exact: true }).waitFor();
    const next = page.getByRole('button', { name: 'Continue' });
    assert.equal(await next.isDisabled(), true, 'Continue waits for a name');
    await page.getByLabel('Display name').fill('  Anna Smith ');
    await choose(page, 'Base currency', 'EUR');
    await page.getByRole('radio', { name: 'Lavender' }).click();
    await page.getByText('AS', { exact: true }).waitFor();
    await shot(page, 'onboarding-profile-light');
    await page.emulateMedia({ colorScheme: 'dark' });
    await shot(page, 'onboarding-profile-dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await next.click();

    await page.getByRole('heading', { name: 'Add your first account' }).waitFor();
    await page.getByText('Step 2 of 2', { exact: true }).waitFor();
    // The account's currency follows the profile's until the user picks one.
    assert.equal(await page.getByLabel('Currency', { exact: true }).textContent(), 'EUR · Euro');
    // The whole list of the account dialog, not a short one of its own.
    await page.getByLabel('Currency', { exact: true }).click();
    await page.getByPlaceholder('Search currency…').fill('krona');
    await page.getByRole('option', { name: /^SEK · / }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByLabel('Account name').fill('Everyday');
    await choose(page, 'Type', 'Savings');
    const create = page.getByRole('button', { name: 'Create profile' });
    await page.getByLabel('Starting balance').fill('1250,5');
    // The other convention's mark is settled when the field is left.
    await page.getByLabel('Starting balance').blur();
    assert.equal(await page.getByLabel('Starting balance').inputValue(), '1250.5');
    await shot(page, 'onboarding-account-light');
    await page.emulateMedia({ colorScheme: 'dark' });
    await shot(page, 'onboarding-account-dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await create.click();

    await page.getByRole('heading', { name: GREETING }).waitFor();
    assert.match(await page.getByRole('heading', { level: 1 }).textContent(), /, Anna$/);
    assert.equal(await page.evaluate(() => window.__sameDocument), true, 'no reload');
    const tile = rail(page).getByRole('button', { name: 'Anna Smith' });
    assert.equal(await tile.getAttribute('aria-current'), 'true');
    await accounts(page).getByRole('button', { name: 'Everyday €1,250.50' }).waitFor();
    await accounts(page).getByText('= €1,250.50', { exact: true }).waitFor();

    const record = await call(run.backend, 'App', 'Bootstrap');
    assert.equal(record.onboarded, true);
    assert.deepEqual(
      record.profiles.map((p) => [p.name, p.color, p.base_currency]),
      [['Anna Smith', '#8b7aa8', 'eur']],
    );
  });

  test('a second profile, switching on the rail, and deleting a profile', async (t) => {
    const page = await openApp(t, run);
    await rail(page).getByRole('button', { name: 'Add profile' }).click();
    const dialog = page.getByRole('dialog', { name: 'Add profile' });
    await dialog.getByText('Add a person or company profile to track separately.').waitFor();
    await dialog.getByLabel('Display name').fill('Side Business');
    await search(page, 'Base currency', 'british');
    assert.equal(await dialog.getByLabel('Base currency').textContent(), 'GBP · British Pound');
    await dialog.getByRole('button', { name: 'Add profile' }).click();
    await dialog.waitFor({ state: 'detached' });

    // The new profile is the active one, with nothing in it yet.
    const side = rail(page).getByRole('button', { name: 'Side Business' });
    assert.equal(await side.getAttribute('aria-current'), 'true');
    await page.getByRole('heading', { name: /, Side$/ }).waitFor();
    assert.equal(await accounts(page).getByRole('listitem').count(), 0);

    await rail(page).getByRole('button', { name: 'Anna Smith' }).click();
    await page.getByRole('heading', { name: /, Anna$/ }).waitFor();
    await accounts(page)
      .getByRole('button', { name: /^Everyday/ })
      .waitFor();
    const anna = (await call(run.backend, 'Profiles', 'List')).find((p) => p.name === 'Anna Smith');
    await waitForValue(
      async () => (await call(run.backend, 'App', 'Bootstrap')).active_profile_id,
      anna.id,
      'the active profile',
    );

    await side.click();
    await page.getByRole('button', { name: 'Edit profile' }).click();
    const edit = page.getByRole('dialog', { name: 'Edit profile' });
    await edit
      .getByText("Update Side Business's display name, color, and base currency.")
      .waitFor();
    await edit.getByRole('button', { name: 'Delete' }).click();
    const confirm = page.getByRole('dialog', { name: 'Delete profile?' });
    await confirm
      .getByText(
        'This will permanently delete Side Business and all of their accounts, assets, and transactions. This action cannot be undone.',
      )
      .waitFor();
    await confirm.getByRole('heading', { name: "You're about to delete:" }).waitFor();
    assert.deepEqual(await confirm.getByRole('listitem').allTextContents(), [
      'All accounts in this profile',
      'All assets in this profile',
      'All transactions in this profile',
      "This profile's budget and planned expenses",
    ]);
    // Cancel goes back to the form.
    await confirm.getByRole('button', { name: 'Cancel' }).click();
    await edit.getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('button', { name: 'Delete permanently' }).click();
    await confirm.waitFor({ state: 'detached' });

    await side.waitFor({ state: 'detached' });
    assert.equal(
      await rail(page).getByRole('button', { name: 'Anna Smith' }).getAttribute('aria-current'),
      'true',
    );
    await page.getByRole('heading', { name: /, Anna$/ }).waitFor();
    assert.deepEqual(
      (await call(run.backend, 'Profiles', 'List')).map((p) => p.name),
      ['Anna Smith'],
    );
  });

  test('a theme change applies at once and is kept after a reload', async (t) => {
    const page = await openApp(t, run);
    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    assert.equal(await accounts(page).count(), 0, 'the sidebar is closed on the settings');
    await waitForCrumbs(page, ['Anna Smith', 'Settings']);

    const isDark = () => page.evaluate(() => document.documentElement.classList.contains('dark'));
    await page.getByRole('radio', { name: 'Dark' }).click();
    await page.waitForFunction(() => document.documentElement.classList.contains('dark'), null, {
      timeout: 2000,
    });

    // The next page paints dark before any of its scripts has read the settings.
    await page.reload({ waitUntil: 'domcontentloaded' });
    assert.equal(await isDark(), true);
    await waitForValue(
      async () => (await call(run.backend, 'AppSettings', 'GetAll')).theme,
      'dark',
      'theme',
    );

    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await page.getByRole('radio', { name: 'Light' }).click();
    await page.waitForFunction(() => !document.documentElement.classList.contains('dark'), null, {
      timeout: 2000,
    });
    // "System" follows the computer's appearance while the page lives.
    await page.getByRole('radio', { name: 'System' }).click();
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForFunction(() => document.documentElement.classList.contains('dark'));
    await page.emulateMedia({ colorScheme: 'light' });
    await page.waitForFunction(() => !document.documentElement.classList.contains('dark'));
  });

  test('the combined view, and back to it from the settings', async (t) => {
    const page = await openApp(t, run);
    const everyone = rail(page).getByRole('button', { name: 'Everyone — combined' });
    await everyone.click();
    await page.getByRole('heading', { name: 'Everyone, combined' }).waitFor();
    await page.getByText('Combined · 1 profile', { exact: true }).waitFor();
    assert.equal(await everyone.getAttribute('aria-current'), 'true');

    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    assert.equal(await everyone.getAttribute('aria-current'), null);
    await everyone.click();
    await page.getByRole('heading', { name: 'Everyone, combined' }).waitFor();

    // A profile of the combined sidebar's list opens that profile.
    await page
      .getByRole('region', { name: 'Profiles' })
      .getByRole('button', { name: /^Anna Smith/ })
      .click();
    await page.getByRole('heading', { name: /, Anna$/ }).waitFor();
  });
});
