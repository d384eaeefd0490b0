/** Offered for the first profile during onboarding; the first is the default. */
export const ONBOARDING_COLORS: readonly string[] = [
  '#7a8aa8',
  '#8b7aa8',
  '#7aa89a',
  '#a89a7a',
  '#a87a8a',
  '#7a9aa8',
  '#a8917a',
];

const HUES = [345, 358, 8, 50, 55, 100, 115, 130, 178, 195, 210, 225, 240, 258, 278, 295, 315, 332];

/** The profile and category palette: equal lightness and chroma, hues around the wheel. */
export const PALETTE_COLORS: readonly string[] = HUES.map((hue) => `oklch(65% 0.10 ${hue})`);

/**
 * A colour for a new profile or category: one of the palette that none of its siblings uses,
 * or any of them once all are taken.
 */
export function pickUnusedColor(
  used: Iterable<string>,
  random: () => number = Math.random,
): string {
  const taken = new Set(used);
  const free = PALETTE_COLORS.filter((color) => !taken.has(color));
  const pool = free.length > 0 ? free : PALETTE_COLORS;
  return pool[Math.floor(random() * pool.length)] ?? pool[0] ?? '';
}
