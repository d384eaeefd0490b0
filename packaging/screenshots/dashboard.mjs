// Takes the screenshot software centres show (packaging/screenshots/dashboard.png, published at
// the address the AppStream metadata names): the dashboard of a household with a year of
// made-up history, at the window's default size in the light theme, through the helpers of the
// browser flows. Usage: node packaging/screenshots/dashboard.mjs BINARY
import { fileURLToPath } from 'node:url';
import { call, onboard } from '../../tests/e2e/lib/app.mjs';
import { startBackend } from '../../tests/e2e/lib/backend.mjs';
import { launchBrowser } from '../../tests/e2e/lib/browser.mjs';
import { seedYear } from '../../tests/e2e/lib/history.mjs';

const OUTPUT = fileURLToPath(new URL('./dashboard.png', import.meta.url));

async function seed(backend) {
  const { profile, account } = await onboard(backend, {
    profile: { name: 'Robin Household', color: '#7aa89a', base_currency: 'eur' },
    account: { name: 'Checking', type: 'checking', currency: 'eur', starting_balance: 2400 },
  });
  const open = (type, name, currency, balance) =>
    call(backend, 'Accounts', 'Create', [
      { profile_id: profile.id, name, type, currency, starting_balance: balance },
    ]);
  await open('savings', 'Savings', 'eur', 8200);
  await open('credit_card', 'Visa', 'eur', -320.4);
  await open('savings', 'Dollars', 'usd', 1000);
  await call(backend, 'Assets', 'Create', [
    { profile_id: profile.id, name: 'Family home', value: 310000, currency: 'eur' },
  ]);
  await seedYear(backend, { profileId: profile.id, accountId: account.id });
  // A few more of this month's lines, so the spending ring has more than three parts.
  const today = new Date();
  const day = (d) =>
    `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
  for (const [name, color, amount, description, party, date] of [
    ['Utilities', '#2f8fb3', -96.3, 'Electricity', 'City Power', day(4)],
    ['Transport', '#b35f8f', -58, 'Train pass', 'Rail', day(7)],
    ['Health', '#8f9d3f', -34.9, 'Pharmacy', 'Corner pharmacy', day(10)],
  ]) {
    const category = await call(backend, 'Categories', 'Create', [
      { profile_id: profile.id, name, color },
    ]);
    await call(backend, 'Transactions', 'Create', [
      {
        profile_id: profile.id,
        account_id: account.id,
        date,
        amount,
        description,
        category_id: category.id,
        party,
      },
    ]);
  }
}

const binary = process.argv[2];
if (!binary) {
  console.error('usage: node packaging/screenshots/dashboard.mjs BINARY');
  process.exit(2);
}
const backend = await startBackend(binary);
const browser = await launchBrowser();
try {
  await seed(backend);
  const context = await browser.newContext({
    viewport: { width: 1280, height: 820 },
    colorScheme: 'light',
  });
  const page = await context.newPage();
  await page.goto(backend.url);
  await page.getByRole('heading', { name: /, Robin$/ }).waitFor();
  const overview = page.getByRole('region', { name: '12-month overview' });
  await overview.locator('.recharts-line-curve').waitFor();
  await page
    .getByRole('region', { name: 'Recent activity' })
    .getByRole('listitem')
    .first()
    .waitFor();
  // The charts draw in with an animation.
  await page.waitForTimeout(1500);
  await page.screenshot({ path: OUTPUT });
  console.log(`wrote ${OUTPUT}`);
} finally {
  await browser.close();
  await backend.stop();
}
