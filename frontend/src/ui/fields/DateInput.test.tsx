// @vitest-environment jsdom
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { withSettings } from '../../test/withSettings';
import { DialogShell } from '../dialog/DialogShell';
import { DateInput } from './DateInput';
import { Field } from './Field';

function DateDialog({ onSave, onClose }: { onSave: (date: string) => void; onClose: () => void }) {
  const [date, setDate] = useState('2026-03-05');
  return (
    <DialogShell
      title="Add balance"
      primaryLabel="Save"
      invalid={date === ''}
      onPrimary={() => {
        onSave(date);
      }}
      onClose={onClose}
    >
      <Field label="Date" hint="The day it was true.">
        <DateInput value={date} onValueChange={setDate} />
      </Field>
    </DialogShell>
  );
}

function open(dateFormat: string) {
  const onSave = vi.fn();
  const onClose = vi.fn();
  render(<DateDialog onSave={onSave} onClose={onClose} />, {
    wrapper: withSettings({ date_format: dateFormat, first_day_of_week: 'monday' }),
  });
  const field = screen.getByLabelText<HTMLInputElement>('Date');
  const save = screen.getByRole<HTMLButtonElement>('button', { name: 'Save' });
  return { onSave, onClose, field, save, user: userEvent.setup() };
}

describe('DateInput', () => {
  it.each([
    ['dd.mm.yyyy.', '05.03.2026.', '3.12.2026', '03.12.2026.'],
    ['dd.mm.yyyy.', '05.03.2026.', '2026-12-03', '03.12.2026.'],
    ['mm/dd/yyyy', '03/05/2026', '12/3/2026', '12/03/2026'],
    ['yyyy-mm-dd', '2026-03-05', '2026-12-3', '2026-12-03'],
  ])('under %s shows %s, takes %j and reads it back as %s', async (format, shown, typed, after) => {
    const { field, save, onSave, user } = open(format);
    expect(field.value).toBe(shown);
    await user.clear(field);
    await user.type(field, typed);
    expect(save.disabled).toBe(false);
    await user.tab();
    expect(field.value).toBe(after);
    await user.click(save);
    expect(onSave).toHaveBeenCalledWith('2026-12-03');
  });

  it.each([
    ['31.02.2026', 'No such date.', false],
    ['2026-13-45', 'No such date.', false],
    ['31.02', 'Not a date: use DD.MM.YYYY. or YYYY-MM-DD.', true],
    ['', 'Enter a date as DD.MM.YYYY. or YYYY-MM-DD.', true],
  ])(
    'keeps %j, marked invalid, and holds the dialog back',
    async (typed, problem, onlyOnceLeft) => {
      const { field, save, onSave, user } = open('dd.mm.yyyy.');
      await user.clear(field);
      if (typed !== '') await user.type(field, typed);
      expect(save.disabled).toBe(true);
      expect(screen.queryByRole('alert') === null).toBe(onlyOnceLeft);
      await user.tab();
      expect(field.value).toBe(typed);
      expect(field.getAttribute('aria-invalid')).toBe('true');
      const message = screen.getByRole('alert');
      expect(message.textContent).toBe(problem);
      // The message joins the hint in what describes the field.
      expect(field.getAttribute('aria-describedby')?.split(' ')).toEqual([
        screen.getByText('The day it was true.').id,
        message.id,
      ]);
      field.focus();
      await user.keyboard('{Enter}');
      expect(onSave).not.toHaveBeenCalled();
    },
  );

  it('picks a day in the calendar with the keyboard, and Escape closes only the calendar', async () => {
    const { field, save, onSave, onClose, user } = open('dd.mm.yyyy.');
    await user.clear(field);
    await user.type(field, '31.02.2026');
    await user.keyboard('{Alt>}{ArrowDown}{/Alt}');
    const calendar = await screen.findByRole('dialog', { name: 'Calendar' });
    // Opened on today, the field holding no date; the month and year are lists.
    expect(document.activeElement?.getAttribute('aria-label')).toMatch(/^Today, /);
    expect(within(calendar).getByRole('combobox', { name: 'Month' })).toBeDefined();
    expect(within(calendar).getByRole('combobox', { name: 'Year' })).toBeDefined();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog', { name: 'Calendar' })).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(field);

    await user.clear(field);
    await user.type(field, '2026-03-05');
    await user.click(screen.getByRole('button', { name: 'Choose date' }));
    const reopened = await screen.findByRole('dialog', { name: 'Calendar' });
    expect(document.activeElement?.textContent).toBe('5');
    expect(within(reopened).getByRole('grid').getAttribute('aria-label')).toBe('March 2026');
    await user.keyboard('{ArrowRight}{ArrowDown}{Enter}');
    expect(screen.queryByRole('dialog', { name: 'Calendar' })).toBeNull();
    expect(field.value).toBe('13.03.2026.');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(document.activeElement).toBe(field);
    await user.click(save);
    expect(onSave).toHaveBeenCalledWith('2026-03-13');
  });
});
