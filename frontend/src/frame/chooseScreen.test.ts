import { describe, expect, it } from 'vitest';
import { chooseScreen, type Screen } from './chooseScreen';
import type { View } from './view';

describe('view rule', () => {
  it.each<[string, View, Screen['kind']]>([
    ['ws_a', { kind: 'dashboard' }, 'dashboard'],
    ['ws_a', { kind: 'account', id: 'a_1' }, 'account'],
    ['ws_a', { kind: 'reports', id: 'spending_by_category' }, 'reports'],
    ['ws_a', { kind: 'settings' }, 'settings'],
    ['all', { kind: 'budget' }, 'everyone'],
    ['all', { kind: 'asset', id: 'as_1' }, 'everyone'],
    ['all', { kind: 'settings' }, 'settings'],
    ['ws_a', { kind: 'print' } as unknown as View, 'dashboard'],
  ])('profile %s with view %j shows %s', (profile, view, expected) => {
    expect(chooseScreen(profile, view).kind).toBe(expected);
  });
});
