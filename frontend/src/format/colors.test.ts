import { describe, expect, it } from 'vitest';
import { PALETTE_COLORS, pickUnusedColor } from './colors';

describe('palette', () => {
  it('holds the eighteen OKLCH colours as CSS texts', () => {
    expect(PALETTE_COLORS).toHaveLength(18);
    expect(PALETTE_COLORS[0]).toBe('oklch(65% 0.10 345)');
    expect(PALETTE_COLORS[17]).toBe('oklch(65% 0.10 332)');
  });
});

describe('pickUnusedColor', () => {
  it('only picks colours nobody uses, whatever the random draw', () => {
    const used = PALETTE_COLORS.slice(0, 16);
    const picks = [0, 0.49, 0.5, 0.999].map((r) => pickUnusedColor(used, () => r));
    expect(new Set(picks)).toEqual(new Set(PALETTE_COLORS.slice(16)));
  });

  it('picks among all colours once every one is in use', () => {
    expect(pickUnusedColor(PALETTE_COLORS, () => 0.999)).toBe(PALETTE_COLORS[17]);
    expect(pickUnusedColor([...PALETTE_COLORS, '#123456'], () => 0)).toBe(PALETTE_COLORS[0]);
  });

  it('ignores colours outside the palette', () => {
    expect(pickUnusedColor(['#7a8aa8'], () => 0)).toBe(PALETTE_COLORS[0]);
  });
});
