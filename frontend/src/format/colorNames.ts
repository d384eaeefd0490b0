import { ONBOARDING_COLORS, PALETTE_COLORS } from './colors';

// Names for the offered colours, in the order of their lists, so a screen reader says "Teal"
// rather than a colour code.
const PALETTE_NAMES = [
  'Pink',
  'Rose',
  'Red',
  'Terracotta',
  'Orange',
  'Mustard',
  'Olive',
  'Green',
  'Teal',
  'Cyan',
  'Sky blue',
  'Azure',
  'Cornflower',
  'Blue',
  'Periwinkle',
  'Violet',
  'Purple',
  'Magenta',
];
const ONBOARDING_NAMES = ['Slate', 'Lavender', 'Sage', 'Sand', 'Mauve', 'Steel blue', 'Clay'];

const NAMES = new Map<string, string>([
  ...PALETTE_COLORS.map((color, index): [string, string] => [color, PALETTE_NAMES[index] ?? '']),
  ...ONBOARDING_COLORS.map((color, index): [string, string] => [
    color,
    ONBOARDING_NAMES[index] ?? '',
  ]),
]);

/** What a colour is called; one kept from elsewhere (an older palette) is "Current color". */
export function colorName(color: string): string {
  return NAMES.get(color) || 'Current color';
}
