// @vitest-environment jsdom
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { YearMonth } from '../format/dates';
import { withSettings } from '../test/withSettings';
import { MonthSwitcher } from './MonthSwitcher';

function Switcher({ onChange }: { onChange: (month: YearMonth) => void }) {
  const [month, setMonth] = useState<YearMonth>({ year: 2026, month: 5 });
  return (
    <MonthSwitcher
      value={month}
      onChange={(next) => {
        onChange(next);
        setMonth(next);
      }}
    />
  );
}

function start() {
  const onChange = vi.fn();
  render(<Switcher onChange={onChange} />, { wrapper: withSettings({}) });
  return { onChange, user: userEvent.setup() };
}

// A month's name is its hidden text (the button shows "May").
const focusedName = () => document.activeElement?.querySelector('.visually-hidden')?.textContent;

describe('MonthSwitcher', () => {
  it('jumps to another year and month with the keyboard', async () => {
    const { onChange, user } = start();
    await user.click(screen.getByRole('button', { name: 'May 2026' }));
    screen.getByRole('dialog', { name: 'Choose month' });
    expect(focusedName()).toBe('May 2026');
    const chosen = screen.getByRole('gridcell', { selected: true });
    expect(within(chosen).getByRole('button', { name: 'May 2026' })).toBeDefined();

    await user.keyboard('{PageUp}{PageUp}{ArrowUp}{ArrowLeft}');
    expect(focusedName()).toBe('January 2024');
    expect(screen.getByRole('grid').getAttribute('aria-label')).toBe('2024');
    expect(screen.queryByRole('gridcell', { selected: true })).toBeNull();
    await user.keyboard('{ArrowLeft}');
    expect(focusedName()).toBe('December 2023');
    await user.keyboard('{Enter}');

    expect(onChange).toHaveBeenLastCalledWith({ year: 2023, month: 12 });
    expect(screen.queryByRole('dialog', { name: 'Choose month' })).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'December 2023' }));
  });

  it('steps through years with its arrows and picks a month by click', async () => {
    const { onChange, user } = start();
    await user.click(screen.getByRole('button', { name: 'May 2026' }));
    await user.click(screen.getByRole('button', { name: 'Previous year' }));
    await user.click(screen.getByRole('button', { name: 'Previous year' }));
    await user.click(screen.getByRole('button', { name: 'Next year' }));
    await user.click(screen.getByRole('button', { name: 'February 2025' }));
    expect(onChange).toHaveBeenLastCalledWith({ year: 2025, month: 2 });
    // The arrows beside the label still step one month.
    await user.click(screen.getByRole('button', { name: 'Go to March' }));
    expect(onChange).toHaveBeenLastCalledWith({ year: 2025, month: 3 });
  });

  it('closes on Escape without changing the month', async () => {
    const { onChange, user } = start();
    await user.click(screen.getByRole('button', { name: 'May 2026' }));
    await user.keyboard('{ArrowRight}{Escape}');
    expect(screen.queryByRole('dialog', { name: 'Choose month' })).toBeNull();
    expect(onChange).not.toHaveBeenCalled();
    // Opened again, it starts from the month shown.
    await user.click(screen.getByRole('button', { name: 'May 2026' }));
    expect(focusedName()).toBe('May 2026');
  });
});
