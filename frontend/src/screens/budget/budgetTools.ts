import { api } from '../../api/api';
import { monthName, shiftMonth, type YearMonth } from '../../format/dates';

export interface BudgetTool {
  label: string;
  hint: string;
  /** Asked before running; tools without one run at once. */
  confirm?: { title: string; description: string; confirmLabel: string };
  destructive?: boolean;
  disabled?: boolean;
  run: () => Promise<unknown>;
  /** The info toast once it has run. */
  done: string;
}

interface Args {
  profileId: string;
  month: YearMonth;
  /** The month's planned amount, and as money text. */
  totalRecurring: number;
  totalRecurringText: string;
}

/** The "Budget tools" entries for the shown month. */
export function budgetTools({
  profileId,
  month,
  totalRecurring,
  totalRecurringText,
}: Args): BudgetTool[] {
  const { year, month: m } = month;
  const previous = shiftMonth(month, -1);
  const shown = monthName(m);
  const before = monthName(previous.month);
  return [
    {
      label: `Copy budget from ${before}`,
      hint: "Replace with last month's budget",
      confirm: {
        title: `Copy budget from ${before}?`,
        description: `This overwrites each editable budget bucket for ${shown} with the amounts from ${before}. Parent category totals update automatically.`,
        confirmLabel: 'Replace budgets',
      },
      run: () => api.Budgets.CopyFromMonth(profileId, year, m, previous.year, previous.month),
      done: `Budget copied from ${before}.`,
    },
    {
      label: `Copy spend from ${before}`,
      hint: "Replace with last month's actual spending",
      confirm: {
        title: `Copy spend from ${before}?`,
        description: `This overwrites each editable budget bucket for ${shown} with what you actually spent in ${before}. Parent category totals update automatically.`,
        confirmLabel: 'Replace budgets',
      },
      run: () =>
        api.Budgets.CopyActualsFromMonth(profileId, year, m, previous.year, previous.month),
      done: `Budget set to ${before}'s actual spending.`,
    },
    {
      label: 'Last 3-month average',
      hint: 'Replace with average spending',
      confirm: {
        title: 'Replace with 3-month average?',
        description: `This overwrites each editable budget bucket for ${shown} with its average spending over the previous 3 months. Parent category totals update automatically.`,
        confirmLabel: 'Replace budgets',
      },
      run: () => api.Budgets.FillFromAverageSpending(profileId, year, m, 3),
      done: 'Budget set to the last 3-month average.',
    },
    {
      label: 'Add planned expenses',
      hint:
        totalRecurring > 0
          ? `+${totalRecurringText} on top this month`
          : 'No planned expenses this month',
      disabled: totalRecurring <= 0,
      run: () => api.Budgets.AddPlannedExpenses(profileId, year, m),
      done: 'Planned expenses added to budget.',
    },
    {
      label: 'Clear all to 0',
      hint: `Reset every editable budget bucket for ${shown}`,
      destructive: true,
      confirm: {
        title: 'Set all budgets to 0?',
        description: `This resets every editable budget bucket for ${shown} to 0. Parent category totals update automatically. This cannot be undone.`,
        confirmLabel: 'Set all to 0',
      },
      run: () => api.Budgets.ClearAll(profileId, year, m),
      done: 'All budgets set to 0.',
    },
  ];
}
