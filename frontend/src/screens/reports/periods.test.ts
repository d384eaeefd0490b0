import { describe, expect, it } from 'vitest';
import { presetRange, type PeriodPreset } from './periods';

describe('presetRange', () => {
  it.each<[Exclude<PeriodPreset, 'custom'>, number, number, string, string]>([
    ['this_month', 2026, 3, '2026-03-01', '2026-03-31'],
    ['this_month', 2024, 2, '2024-02-01', '2024-02-29'],
    ['this_month', 2025, 2, '2025-02-01', '2025-02-28'],
    ['this_month', 2026, 4, '2026-04-01', '2026-04-30'],
    ['last_month', 2026, 3, '2026-02-01', '2026-02-28'],
    ['last_month', 2026, 1, '2025-12-01', '2025-12-31'],
    ['last_6_months', 2026, 6, '2026-01-01', '2026-06-30'],
    ['last_6_months', 2026, 3, '2025-10-01', '2026-03-31'],
    ['this_year', 2026, 3, '2026-01-01', '2026-12-31'],
    ['last_year', 2026, 1, '2025-01-01', '2025-12-31'],
    ['all_time', 2026, 3, '0000-01-01', '9999-12-31'],
  ])('%s in %i-%i runs from %s to %s', (preset, year, month, start, end) => {
    expect(presetRange(preset, { year, month })).toEqual({ start, end });
  });
});
