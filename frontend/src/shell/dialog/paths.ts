import type { DialogKind, FileFilter, FolderEntry } from './types';

function globToRegExp(glob: string): RegExp {
  const body = glob
    .split('')
    .map((ch) => {
      if (ch === '*') return '.*';
      if (ch === '?') return '.';
      return ch.replace(/[.+^${}()|[\]\\]/g, '\\$&');
    })
    .join('');
  return new RegExp(`^${body}$`, 'i');
}

/**
 * Whether a file name matches a filter's ";"-separated globs, ignoring case.
 * "*" and "*.*" both mean every file, including names without an extension.
 */
export function matchesPattern(name: string, pattern: string): boolean {
  return pattern
    .split(';')
    .map((glob) => glob.trim())
    .filter((glob) => glob !== '')
    .some((glob) => glob === '*' || glob === '*.*' || globToRegExp(glob).test(name));
}

const collator = new Intl.Collator('en', { sensitivity: 'base', numeric: true });

/** What the browser lists: no hidden entries, folders first, then files that pass the filter. */
export function visibleEntries(
  entries: readonly FolderEntry[] | null,
  kind: DialogKind,
  filter: FileFilter | undefined,
): FolderEntry[] {
  const shown = (entries ?? []).filter((entry) => {
    if (entry.name.startsWith('.')) return false;
    if (entry.dir) return true;
    if (kind === 'choose_folder') return false;
    return !filter || matchesPattern(entry.name, filter.pattern);
  });
  return shown.sort((a, b) => Number(b.dir) - Number(a.dir) || collator.compare(a.name, b.name));
}

export function joinPath(dir: string, name: string): string {
  if (name.startsWith('/')) return name;
  return dir.endsWith('/') ? dir + name : `${dir}/${name}`;
}
