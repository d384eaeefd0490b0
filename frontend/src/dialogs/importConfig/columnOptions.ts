import { DATE_FORMAT_CHOICES } from '../../format/dates';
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

/** Stored with the mapping only: the file's content decides how it is read. */
export const FILE_FORMAT_OPTIONS: readonly SelectOption[] = [
  { value: 'csv', label: 'CSV' },
  { value: 'ofx', label: 'OFX' },
  { value: 'qif', label: 'QIF' },
  { value: 'camt053', label: 'CAMT.053' },
];

export const DELIMITER_OPTIONS: readonly SelectOption[] = [
  { value: ',', label: ', comma' },
  { value: ';', label: '; semicolon' },
  { value: '\t', label: '\\t tab' },
];

/** The date formats of the settings, which most statements use. */
export const COMMON_DATE_FORMAT_OPTIONS: readonly SelectOption[] = DATE_FORMAT_CHOICES;

/** Further notations some banks write, offered once detection or the user asks for them. */
export const FURTHER_DATE_FORMAT_OPTIONS: readonly SelectOption[] = [
  { value: 'yyyymmdd', label: 'YYYYMMDD' },
  { value: 'dd-mm-yyyy', label: 'DD-MM-YYYY' },
  { value: 'yyyy/mm/dd', label: 'YYYY/MM/DD' },
  { value: 'dd mmm yyyy', label: '3 Jan 2025 or Jan 3, 2025' },
];

/** A choice in the short list that opens the whole one; never stored. */
export const MORE_DATE_FORMATS = 'more';

export function isFurtherDateFormat(value: string): boolean {
  return FURTHER_DATE_FORMAT_OPTIONS.some((option) => option.value === value);
}

export const SIGN_OPTIONS: readonly SelectOption[] = [
  { value: 'negative_is_expense', label: 'Negative numbers' },
  { value: 'positive_is_expense', label: 'Positive numbers' },
];

export function optionalColumn(value: string): number | null {
  return value === NONE ? null : Number(value);
}
