// A backend event reaching the page: the start-up rate refresh stores new rates and emits
// "fx:updated", which arrives on the page's own event stream and updates the converted figures
// on screen without the user doing anything.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { accounts, onboard } from '../lib/app.mjs';
import { startBackend } from '../lib/backend.mjs';
import { launchBrowser, recordPageEvents, waitForPageEvent } from '../lib/browser.mjs';
import { startVendorStandIn } from '../lib/vendor-stand-in.mjs';

const binary = process.env.FERNBOOK_BINARY;

async function eventually(check, timeout = 15_000) {
  const deadline = Date.now() + timeout;
  while (!check()) {
    if (Date.now() > deadline) throw new Error(`not reached within ${timeout} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

test('fx:updated from the rate refresh reaches the page and its figures', async (t) => {
  // Browser first: the held rate request must be answered within the backend's 10 s limit.
  const browser = await launchBrowser();
  t.after(() => browser.close());
  // The fetched table values one euro at two dollars.
  const vendor = await startVendorStandIn({
    adjust: (document) => ({ ...document, rates: { ...document.rates, eur: 0.5 } }),
  });
  t.after(() => vendor.close());
  const backend = await startBackend(binary, { env: { FERNBOOK_API: vendor.baseUrl } });
  t.after(() => backend.stop());
  await onboard(backend, {
    profile: { name: 'Household', color: '#7a8aa8', base_currency: 'eur' },
    account: { name: 'Dollars', type: 'checking', currency: 'usd', starting_balance: 100 },
  });

  const page = await browser.newPage();
  await recordPageEvents(page);
  await page.goto(backend.url);
  await waitForPageEvent(page, 'open');
  const dollars = accounts(page).getByRole('button', { name: /^Dollars \$100\.00 ≈ € ?/ });
  await dollars.waitFor();
  assert.ok(!(await dollars.textContent()).includes('€50.00'), 'the shipped rates first');
  await eventually(() => vendor.rateRequests() > 0);
  vendor.release();

  const [event] = await waitForPageEvent(page, 'fx:updated');
  assert.equal(event.data, 'null');
  assert.match(backend.log(), /operation=fx_sync outcome=succeeded stored=true/);
  await accounts(page).getByRole('button', { name: 'Dollars $100.00 ≈ €50.00' }).waitFor();
});
