import { describe, expect, it } from 'vitest';
import { colorName } from './colorNames';
import { ONBOARDING_COLORS, PALETTE_COLORS } from './colors';

describe('colorName', () => {
  it.each([
    ['the palette', PALETTE_COLORS],
    ['the onboarding colours', ONBOARDING_COLORS],
  ])('gives every colour of %s its own name', (_list, colors) => {
    const names = colors.map(colorName);
    expect(names.every((name) => /^[A-Z][a-z ]+$/.test(name) && name !== 'Current color')).toBe(
      true,
    );
    expect(new Set(names).size).toBe(colors.length);
  });

  it('names a colour from outside the lists as the current one', () => {
    expect(colorName('#123456')).toBe('Current color');
  });
});
