// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { parseAmount } from '../../format/amountInput';
import { NUMBER_FORMAT_CHOICES, type NumberFormat } from '../../format/numberFormat';
import { withSettings } from '../../test/withSettings';
import { AmountInput } from './AmountInput';
import { Field } from './Field';

function Amount({ onRead }: { onRead: (text: string) => void }) {
  const [text, setText] = useState('');
  onRead(text);
  return (
    <Field label="Amount">
      <AmountInput text={text} onTextChange={setText} decimals={2} allowNegative />
    </Field>
  );
}

interface Typing {
  typed: string;
  format: NumberFormat;
  /** The field's text after each key. */
  shown: string[];
  /** What the dialog reads before the field is left, and the text left behind. */
  value: number | null;
  afterBlur: string;
}

const GROUPED_DOT = ['1', '1,', '1,2', '1,23', '1,234', '1,234.', '1,234.5', '1,234.56'];
// Under a comma decimal the first comma is the decimal: the third decimal and the dot drop.
const COMMA_FIRST = ['1', '1,', '1,2', '1,23', '1,23', '1,23', '1,23', '1,23'];

const TYPINGS: Typing[] = [
  ...(['COMMA_DOT', 'SPACE_DOT'] as const).flatMap((format) => [
    {
      typed: '1,234.567',
      format,
      shown: [...GROUPED_DOT, '1,234.56'],
      value: 1234.56,
      afterBlur: '1234.56',
    },
    { typed: '1,234.56', format, shown: GROUPED_DOT, value: 1234.56, afterBlur: '1234.56' },
    // The comma read as the decimal once the amount is read, not on the keystroke.
    { typed: '12,5', format, shown: ['1', '12', '12,', '12,5'], value: 12.5, afterBlur: '12.5' },
  ]),
  ...(['DOT_COMMA', 'SPACE_COMMA'] as const).flatMap((format) => [
    { typed: '1,234.567', format, shown: [...COMMA_FIRST, '1,23'], value: 1.23, afterBlur: '1,23' },
    { typed: '1,234.56', format, shown: COMMA_FIRST, value: 1.23, afterBlur: '1,23' },
    { typed: '12,5', format, shown: ['1', '12', '12,', '12,5'], value: 12.5, afterBlur: '12,5' },
  ]),
  {
    typed: '1.234,56',
    format: 'DOT_COMMA',
    shown: ['1', '1.', '1.2', '1.23', '1.234', '1.234,', '1.234,5', '1.234,56'],
    value: 1234.56,
    afterBlur: '1234,56',
  },
  {
    typed: '-1 234,5',
    format: 'SPACE_COMMA',
    shown: ['-', '-1', '-1 ', '-1 2', '-1 23', '-1 234', '-1 234,', '-1 234,5'],
    value: -1234.5,
    afterBlur: '-1234,5',
  },
  {
    typed: '12.5',
    format: 'SPACE_COMMA',
    shown: ['1', '12', '12.', '12.5'],
    value: 12.5,
    afterBlur: '12,5',
  },
  // A lone mark followed by three digits is grouping, however the user's own grouping looks.
  {
    typed: '1,234',
    format: 'SPACE_DOT',
    shown: GROUPED_DOT.slice(0, 5),
    value: 1234,
    afterBlur: '1234',
  },
  // More decimals than the currency has: not an amount, and left as typed for the user to fix.
  {
    typed: '1,2345',
    format: 'COMMA_DOT',
    shown: ['1', '1,', '1,2', '1,23', '1,234', '1,2345'],
    value: null,
    afterBlur: '1,2345',
  },
];

describe('typing into an amount field, key by key', () => {
  it('covers every number format the settings offer', () => {
    const covered = new Set(TYPINGS.map((typing) => typing.format));
    expect([...covered].sort()).toEqual(NUMBER_FORMAT_CHOICES.map((c) => c.value).sort());
  });

  it.each(TYPINGS)('$typed under $format', async ({ typed, format, shown, value, afterBlur }) => {
    let text = '';
    render(
      <Amount
        onRead={(current) => {
          text = current;
        }}
      />,
      { wrapper: withSettings({ number_format: format }) },
    );
    const user = userEvent.setup();
    const field = screen.getByLabelText<HTMLInputElement>('Amount');
    await user.click(field);
    const seen: string[] = [];
    for (const key of typed) {
      await user.keyboard(key === ' ' ? '[Space]' : key);
      seen.push(field.value);
    }
    expect(seen).toEqual(shown);
    expect(parseAmount(text, format, 2)).toBe(value);
    await user.tab();
    expect(field.value).toBe(afterBlur);
    expect(parseAmount(field.value, format, 2)).toBe(value);
  });
});
