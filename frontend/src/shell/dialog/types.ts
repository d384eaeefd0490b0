export type DialogKind = 'open_file' | 'save_file' | 'choose_folder';

export interface FileFilter {
  name: string;
  /** Globs separated by ";", e.g. "*.csv;*.txt". */
  pattern: string;
}

/** Data of the backend's "shell:dialog" event: a native dialog the page must draw. */
export interface DialogRequest {
  id: string;
  kind: DialogKind;
  title: string;
  filters: FileFilter[] | null;
  default_name: string;
  /** Where to open: the folder of the file the dialog is about; "" when there is none. */
  folder: string;
}

export interface FolderEntry {
  name: string;
  dir: boolean;
}

export interface FolderListing {
  path: string;
  /** Empty at the file system's root. */
  parent: string;
  entries: FolderEntry[] | null;
}

const KINDS: readonly string[] = ['open_file', 'save_file', 'choose_folder'];

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

function parseFilters(value: unknown): FileFilter[] | null {
  if (!Array.isArray(value)) return null;
  const filters = value.filter(
    (f): f is FileFilter =>
      isRecord(f) && typeof f.name === 'string' && typeof f.pattern === 'string',
  );
  return filters.length > 0 ? filters : null;
}

/** Event data arrives untyped; a request we cannot draw is ignored rather than half-shown. */
export function parseDialogRequest(data: unknown): DialogRequest | null {
  if (!isRecord(data)) return null;
  const { id, kind, title, filters, default_name, folder } = data;
  if (typeof id !== 'string' || id === '' || typeof kind !== 'string' || !KINDS.includes(kind)) {
    return null;
  }
  return {
    id,
    kind: kind as DialogKind,
    title: typeof title === 'string' ? title : '',
    filters: parseFilters(filters),
    default_name: typeof default_name === 'string' ? default_name : '',
    folder: typeof folder === 'string' ? folder : '',
  };
}
