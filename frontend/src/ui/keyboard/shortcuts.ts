/** What a key handler sees of a key press. */
export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  /** Whether the press went to a text field, where typed characters belong to the field. */
  inTextField: boolean;
}

export type ShortcutId =
  | 'palette'
  | 'paletteSlash'
  | 'shortcuts'
  | 'sidebar'
  | 'openCalendar'
  | 'closeDialog'
  | 'moveInList';

export interface Shortcut {
  id: ShortcutId;
  /** The keys as the shortcuts dialog writes them, one entry per key. */
  keys: readonly string[];
  description: string;
  /** Where it works, as the dialog groups them. */
  where: 'Anywhere' | 'Outside text fields' | 'In a date field' | 'In dialogs and lists';
  /** Whether a key press is this shortcut; only shortcuts with a handler of their own have one. */
  matches?: (press: KeyPress) => boolean;
}

/** Control, or Command where a Mac keyboard sends it, and no other modifier. */
function command(press: KeyPress, key: string): boolean {
  return (
    (press.ctrlKey || press.metaKey) &&
    !press.altKey &&
    !press.shiftKey &&
    press.key.toLowerCase() === key
  );
}

/** A printable key typed outside text fields, without Control, Command or Alt. */
function typed(press: KeyPress, key: string): boolean {
  return (
    !press.inTextField && !press.ctrlKey && !press.metaKey && !press.altKey && press.key === key
  );
}

/**
 * Every keyboard shortcut of the page: the key handlers match presses against this table, and
 * the shortcuts dialog lists it, so the two cannot disagree.
 */
export const SHORTCUTS: readonly Shortcut[] = [
  {
    id: 'palette',
    keys: ['Ctrl', 'K'],
    description: 'Open the command palette: go anywhere, do anything, find a transaction',
    where: 'Anywhere',
    matches: (press) => command(press, 'k'),
  },
  {
    id: 'paletteSlash',
    keys: ['/'],
    description: 'Open the command palette',
    where: 'Outside text fields',
    matches: (press) => typed(press, '/'),
  },
  {
    id: 'shortcuts',
    keys: ['?'],
    description: 'Show these keyboard shortcuts',
    where: 'Outside text fields',
    matches: (press) => typed(press, '?'),
  },
  {
    id: 'sidebar',
    keys: ['Ctrl', 'B'],
    description: 'Show or hide the sidebar',
    where: 'Anywhere',
    matches: (press) => command(press, 'b'),
  },
  {
    id: 'openCalendar',
    keys: ['Alt', '↓'],
    description: 'Open the calendar beside a date',
    where: 'In a date field',
    matches: (press) =>
      press.altKey && !press.ctrlKey && !press.metaKey && press.key === 'ArrowDown',
  },
  {
    id: 'moveInList',
    keys: ['↑', '↓', 'Enter'],
    description: 'Move through a list, a calendar or the palette, and choose',
    where: 'In dialogs and lists',
  },
  {
    id: 'closeDialog',
    keys: ['Esc'],
    description: 'Close the dialog, the palette or an open list',
    where: 'In dialogs and lists',
  },
];

/** The entry of the table with this id. */
export function shortcut(id: ShortcutId): Shortcut {
  const found = SHORTCUTS.find((entry) => entry.id === id);
  if (!found) throw new Error(`no shortcut ${id}`);
  return found;
}

/** Whether the press is the shortcut with this id. */
export function isShortcut(id: ShortcutId, press: KeyPress): boolean {
  return shortcut(id).matches?.(press) ?? false;
}

/** Whether the element takes typed text (an input, a text area, an editable element). */
export function isTextField(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (!(target instanceof HTMLInputElement)) return false;
  return !['button', 'checkbox', 'radio', 'submit', 'reset', 'range', 'color'].includes(
    target.type,
  );
}

/** A keyboard event as the table reads it. */
export function keyPress(event: KeyboardEvent): KeyPress {
  return {
    key: event.key,
    ctrlKey: event.ctrlKey,
    metaKey: event.metaKey,
    altKey: event.altKey,
    shiftKey: event.shiftKey,
    inTextField: isTextField(event.target),
  };
}
