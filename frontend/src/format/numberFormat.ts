export type NumberFormat = 'COMMA_DOT' | 'DOT_COMMA' | 'SPACE_DOT' | 'SPACE_COMMA';

export interface Separators {
  group: string;
  decimal: string;
}

const SEPARATORS: Record<NumberFormat, Separators> = {
  COMMA_DOT: { group: ',', decimal: '.' },
  DOT_COMMA: { group: '.', decimal: ',' },
  SPACE_DOT: { group: ' ', decimal: '.' },
  SPACE_COMMA: { group: ' ', decimal: ',' },
};

/** The `number_format` setting; missing or unknown values read as COMMA_DOT. */
export function numberFormatOf(setting: string | null | undefined): NumberFormat {
  return setting !== undefined && setting !== null && Object.hasOwn(SEPARATORS, setting)
    ? (setting as NumberFormat)
    : 'COMMA_DOT';
}

export function separatorsOf(format: NumberFormat): Separators {
  return SEPARATORS[format];
}

/** As offered on the settings screen, in that order, each shown by its sample. */
export const NUMBER_FORMAT_CHOICES: readonly { value: NumberFormat; sample: string }[] = [
  { value: 'DOT_COMMA', sample: '1.234.567,89' },
  { value: 'COMMA_DOT', sample: '1,234,567.89' },
  { value: 'SPACE_DOT', sample: '1 234 567.89' },
  { value: 'SPACE_COMMA', sample: '1 234 567,89' },
];
