// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { SegmentedChoice } from './SegmentedChoice';

const KINDS = [
  { value: 'expense', label: 'Expense' },
  { value: 'income', label: 'Income' },
  { value: 'transfer', label: 'Transfer' },
] as const;

function Kind() {
  const [kind, setKind] = useState<(typeof KINDS)[number]['value']>('expense');
  return (
    <>
      <button type="button">Before</button>
      <SegmentedChoice value={kind} onValueChange={setKind} options={KINDS} />
      <button type="button">After</button>
    </>
  );
}

const radio = (name: string) => screen.getByRole('radio', { name });

describe('SegmentedChoice', () => {
  it('is one Tab stop, on the chosen option', async () => {
    render(<Kind />);
    const user = userEvent.setup();
    screen.getByRole('button', { name: 'Before' }).focus();
    await user.tab();
    expect(document.activeElement).toBe(radio('Expense'));
    await user.tab();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'After' }));
  });

  it.each([
    ['{ArrowRight}', 'Income'],
    ['{ArrowDown}{ArrowDown}', 'Transfer'],
    ['{ArrowLeft}', 'Transfer'],
    ['{ArrowRight}{ArrowRight}{ArrowRight}', 'Expense'],
  ])('%s chooses and focuses %s', async (keys, expected) => {
    render(<Kind />);
    const user = userEvent.setup();
    radio('Expense').focus();
    await user.keyboard(keys);
    expect(radio(expected).getAttribute('aria-checked')).toBe('true');
    expect(document.activeElement).toBe(radio(expected));
    await user.tab({ shift: true });
    await user.tab();
    expect(document.activeElement).toBe(radio(expected));
  });

  it('steps on from the focused option while the choice is still being drawn', async () => {
    // The owner takes the new value later (a write on its way), as the settings do.
    const chosen = vi.fn();
    render(<SegmentedChoice value="expense" onValueChange={chosen} options={KINDS} />);
    const user = userEvent.setup();
    radio('Expense').focus();
    await user.keyboard('{ArrowRight}{ArrowRight}');
    expect(chosen.mock.calls).toEqual([['income'], ['transfer']]);
    expect(document.activeElement).toBe(radio('Transfer'));
  });
});
