import type { SelectOption } from '../../ui/fields/SelectInput';

/** Select values are texts; this one stands for "not set". */
export const NONE = 'none';

function range(from: number, to: number): number[] {
  return Array.from({ length: to - from + 1 }, (_, index) => from + index);
}

export const COLUMN_OPTIONS: readonly SelectOption[] = range(1, 99).map((n) => ({
  value: String(n),
  label: `Column ${n}`,
}));

export const OPTIONAL_COLUMN_OPTIONS: readonly SelectOption[] = [
  { value: NONE, label: '—' },
  ...COLUMN_OPTIONS,
];

export const START_ROW_OPTIONS: readonly SelectOption[] = range(1, 20).map((n) => ({
  value: String(n),
  label: `Row ${n}`,
}));

export const HEADER_ROW_OPTIONS: readonly SelectOption[] = [
  { value: '0', label: '— (no header)' },
  ...START_ROW_OPTIONS,
];

export const FILE_FORMAT_OPTIONS: readonly SelectOption[] = [
  { value: 'csv', label: 'CSV' },
  { value: 'ofx', label: 'OFX' },
  { value: 'qif', label: 'QIF' },
];

export const DELIMITER_OPTIONS: readonly SelectOption[] = [
  { value: ',', label: ', comma' },
  { value: ';', label: '; semicolon' },
  { value: '\t', label: '\\t tab' },
];

export const SIGN_OPTIONS: readonly SelectOption[] = [
  { value: 'negative_is_expense', label: 'Negative numbers' },
  { value: 'positive_is_expense', label: 'Positive numbers' },
];

export function optionalColumn(value: string): number | null {
  return value === NONE ? null : Number(value);
}
