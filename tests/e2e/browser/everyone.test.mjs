// The combined view of two profiles kept in different base currencies: every figure converted
// into the settings' base currency with the backend's own rates, each profile's share, another
// month, a profile opened from its button, and the figures re-based when the setting changes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { both, call, choose, onboard, openApp, rail } from '../lib/app.mjs';
import { session } from '../lib/session.mjs';

const now = new Date();
const firstOfMonth = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-01`;

describe('everyone, combined', () => {
  const run = session({
    seed: async (backend) => {
      const household = await onboard(backend, {
        profile: { name: 'Household', color: '#7aa89a', base_currency: 'eur' },
        account: {
          name: 'Checking',
          type: 'checking',
          currency: 'eur',
          starting_balance: 1000,
        },
      });
      const business = await call(backend, 'Profiles', 'Create', [
        {
          name: 'Side Business',
          color: 'oklch(65% 0.10 258)',
          base_currency: 'gbp',
        },
      ]);
      const till = await call(backend, 'Accounts', 'Create', [
        {
          profile_id: business.id,
          name: 'Till',
          type: 'checking',
          currency: 'gbp',
          starting_balance: 500,
        },
      ]);
      const add = (profileId, accountId, amount) =>
        call(backend, 'Transactions', 'Create', [
          {
            profile_id: profileId,
            account_id: accountId,
            date: firstOfMonth,
            amount,
            description: amount < 0 ? 'Expense' : 'Sale',
          },
        ]);
      await add(household.profile.id, household.account.id, -100);
      await add(business.id, till.id, 200);
      await add(business.id, till.id, -50);
      await call(backend, 'App', 'SetActiveProfile', [household.profile.id]);
    },
  });

  /** Money as the page shows it under the default number format. */
  const money = (value, currency) =>
    new Intl.NumberFormat('en-US', { style: 'currency', currency }).format(value);

  async function expectedFigures(display) {
    const rates = await call(run.backend, 'Fx', 'LatestAll');
    // The rate map is relative to the settings' base currency, which is the display currency.
    const inDisplay = (amount, from) => (amount * rates[from]) / rates[display];
    return {
      household: inDisplay(900, 'eur'),
      business: inDisplay(650, 'gbp'),
      spend: inDisplay(100, 'eur') + inDisplay(50, 'gbp'),
      income: inDisplay(200, 'gbp'),
      delta: inDisplay(-100, 'eur') + inDisplay(150, 'gbp'),
    };
  }

  const card = (page, name) => page.getByRole('region', { name });

  test('two profiles in different currencies, combined in the base currency', async (t) => {
    const page = await openApp(t, run);
    await rail(page).getByRole('button', { name: 'Everyone — combined' }).click();
    await page.getByRole('heading', { name: 'Everyone, combined' }).waitFor();
    const figures = await expectedFigures('usd');
    const worth = figures.household + figures.business;

    const netWorth = card(page, 'Combined net worth');
    await netWorth.getByText(money(worth, 'USD'), { exact: true }).waitFor();
    await netWorth.getByText(`+${money(figures.delta, 'USD')}`, { exact: true }).waitFor();
    await netWorth.getByText('vs last month', { exact: true }).waitFor();
    await netWorth.locator('.recharts-area').waitFor();
    await card(page, 'Combined spend').getByText(money(figures.spend, 'USD')).waitFor();
    await card(page, 'Combined income').getByText(money(figures.income, 'USD')).waitFor();

    const perProfile = card(page, 'Per profile').getByRole('button');
    assert.deepEqual(await perProfile.allInnerTexts().then((texts) => texts.length), 2);
    const share = (part) => `${Math.round((part / worth) * 100)}% of total`;
    const household = perProfile.filter({ hasText: 'Household' });
    await household.getByText(money(figures.household, 'USD'), { exact: true }).waitFor();
    await household.getByText(share(figures.household), { exact: true }).waitFor();
    await household.getByText(`${money(0, 'USD')} in`, { exact: true }).waitFor();
    const business = perProfile.filter({ hasText: 'Side Business' });
    await business.getByText(share(figures.business), { exact: true }).waitFor();
    await business.getByText(`${money(figures.income, 'USD')} in`, { exact: true }).waitFor();
    await both(page, 'screen-everyone-two-profiles');

    // The month before: nothing spent or earned yet.
    await page
      .getByRole('button', { name: /^Go to / })
      .first()
      .click();
    await card(page, 'Combined spend').getByText(money(0, 'USD'), { exact: true }).waitFor();

    await business.click();
    await page.getByRole('heading', { name: /, Side$/ }).waitFor();
  });

  test('a new base currency in the settings re-bases the combined figures', async (t) => {
    const page = await openApp(t, run);
    await rail(page).getByRole('button', { name: 'App settings' }).click();
    await choose(page, 'Base currency', 'EUR');
    await rail(page).getByRole('button', { name: 'Everyone — combined' }).click();
    const figures = await expectedFigures('eur');
    await card(page, 'Combined net worth')
      .getByText(money(figures.household + figures.business, 'EUR'), {
        exact: true,
      })
      .waitFor();
    await card(page, 'Per profile')
      .getByRole('button')
      .filter({ hasText: 'Household' })
      .getByText(money(900, 'EUR'), { exact: true })
      .waitFor();
  });
});
