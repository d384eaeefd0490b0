import { describe, expect, it } from 'vitest';
import { SHORTCUTS, type KeyPress } from '../ui/keyboard/shortcuts';
import { frameShortcutOf } from './globalShortcuts';

const NO_KEYS: Omit<KeyPress, 'key'> = {
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  inTextField: false,
};

/** The press a shortcut's written keys stand for ("Ctrl" + "K" is Control with k). */
function pressOf(keys: readonly string[], inTextField = false): KeyPress {
  const names: Record<string, string> = { '↓': 'ArrowDown', '↑': 'ArrowUp', Esc: 'Escape' };
  const key = keys.at(-1) ?? '';
  return {
    ...NO_KEYS,
    key: names[key] ?? (key.length === 1 ? key.toLowerCase() : key),
    ctrlKey: keys.includes('Ctrl'),
    altKey: keys.includes('Alt'),
    inTextField,
  };
}

/** Every press of a printable key or a named one, with each combination of modifiers. */
function everyPress(): KeyPress[] {
  const keys = [
    ...'abcdefghijklmnopqrstuvwxyz0123456789/?.,;-=[]'.split(''),
    'Enter',
    'Escape',
    'ArrowDown',
    'ArrowUp',
    'Tab',
    ' ',
  ];
  const presses: KeyPress[] = [];
  for (const key of keys) {
    for (let bits = 0; bits < 32; bits += 1) {
      presses.push({
        key,
        ctrlKey: (bits & 1) !== 0,
        metaKey: (bits & 2) !== 0,
        altKey: (bits & 4) !== 0,
        shiftKey: (bits & 8) !== 0,
        inTextField: (bits & 16) !== 0,
      });
    }
  }
  return presses;
}

describe('the shortcuts table', () => {
  it('accepts the keys it shows for every shortcut that has a handler', () => {
    for (const entry of SHORTCUTS) {
      if (!entry.matches) continue;
      expect(entry.matches(pressOf(entry.keys)), entry.id).toBe(true);
      if (entry.where === 'Anywhere') {
        expect(entry.matches(pressOf(entry.keys, true)), entry.id).toBe(true);
      }
    }
  });

  it('holds every key the frame answers, and the frame answers no other', () => {
    for (const press of everyPress()) {
      const handled = frameShortcutOf(press, null);
      const declared = SHORTCUTS.filter((entry) => entry.matches?.(press));
      if (handled !== null) {
        expect(
          declared.map((entry) => entry.id),
          JSON.stringify(press),
        ).toContain(handled);
      }
    }
  });

  it('leaves typed characters in text fields to the field', () => {
    for (const key of ['/', '?']) {
      expect(frameShortcutOf({ ...NO_KEYS, key, inTextField: true }, null)).toBeNull();
      expect(frameShortcutOf({ ...NO_KEYS, key }, null)).not.toBeNull();
    }
    expect(frameShortcutOf({ ...NO_KEYS, key: 'k', ctrlKey: true, inTextField: true }, null)).toBe(
      'palette',
    );
  });

  it.each<[string, KeyPress, Parameters<typeof frameShortcutOf>[1], string | null]>([
    ['Control-K over a screen', { ...NO_KEYS, key: 'k', ctrlKey: true }, null, 'palette'],
    ['Command-K', { ...NO_KEYS, key: 'K', metaKey: true }, null, 'palette'],
    ['Control-K over a dialog', { ...NO_KEYS, key: 'k', ctrlKey: true }, 'add_account', null],
    [
      'Control-K in the palette',
      { ...NO_KEYS, key: 'k', ctrlKey: true },
      'command_palette',
      'palette',
    ],
    ['"?" over a dialog', { ...NO_KEYS, key: '?' }, 'edit_account', null],
    ['Control-B over a dialog', { ...NO_KEYS, key: 'b', ctrlKey: true }, 'add_account', 'sidebar'],
    ['Control-Shift-K', { ...NO_KEYS, key: 'K', ctrlKey: true, shiftKey: true }, null, null],
    ['Alt-/', { ...NO_KEYS, key: '/', altKey: true }, null, null],
  ])('%s', (_name, press, open, expected) => {
    expect(frameShortcutOf(press, open)).toBe(expected);
  });
});
