// @vitest-environment jsdom
import { beforeEach, describe, expect, test } from 'vitest';
import { initToken } from '../../bridge/token';
import { json, stubFetch } from '../../test/fetchStub';
import { budgetTools } from './budgetTools';

describe('budget tools', () => {
  beforeEach(() => {
    sessionStorage.setItem('fernbook-token', 't');
    initToken();
  });

  test('in January they read December of the year before', async () => {
    const requests = stubFetch(() => json({ ok: true, result: null }));
    const tools = budgetTools({
      profileId: 'p',
      month: { year: 2026, month: 1 },
      totalRecurring: 0,
      totalRecurringText: '$0.00',
    });
    expect(tools.map((tool) => tool.label)).toEqual([
      'Copy budget from December',
      'Copy spend from December',
      'Last 3-month average',
      'Add planned expenses',
      'Clear all to 0',
    ]);
    for (const tool of tools) await tool.run();
    expect(requests.map((r) => [r.url.replace('/api/call/Budgets/', ''), r.body])).toEqual([
      ['CopyFromMonth', ['p', 2026, 1, 2025, 12]],
      ['CopyActualsFromMonth', ['p', 2026, 1, 2025, 12]],
      ['FillFromAverageSpending', ['p', 2026, 1, 3]],
      ['AddPlannedExpenses', ['p', 2026, 1]],
      ['ClearAll', ['p', 2026, 1]],
    ]);
  });

  test.each([
    { total: 0, hint: 'No planned expenses this month', disabled: true },
    { total: -5, hint: 'No planned expenses this month', disabled: true },
    { total: 42, hint: '+$42.00 on top this month', disabled: false },
  ])('"Add planned expenses" with $total planned', ({ total, hint, disabled }) => {
    const add = budgetTools({
      profileId: 'p',
      month: { year: 2026, month: 5 },
      totalRecurring: total,
      totalRecurringText: '$42.00',
    })[3];
    expect(add?.hint).toBe(hint);
    expect(add?.disabled).toBe(disabled);
  });
});
