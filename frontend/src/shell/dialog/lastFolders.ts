import { shellStorage, type ShellStorage } from '../storage';
import type { DialogRequest } from './types';

export const DIALOG_FOLDERS_KEY = 'fernbook:dialog-folders';

/** A dialog is the same kind as another when it asks the same thing: its kind and title. */
function dialogKey(request: Pick<DialogRequest, 'kind' | 'title'>): string {
  return `${request.kind}:${request.title}`;
}

function readAll(storage: ShellStorage): Record<string, string> {
  try {
    const stored = JSON.parse(storage.get(DIALOG_FOLDERS_KEY) ?? '{}') as unknown;
    return typeof stored === 'object' && stored !== null && !Array.isArray(stored)
      ? (stored as Record<string, string>)
      : {};
  } catch {
    return {};
  }
}

/** "/home/anna/Documents" for "/home/anna/Documents/report.csv"; "/" for "/report.csv". */
export function folderOf(path: string): string {
  const at = path.lastIndexOf('/');
  return at <= 0 ? '/' : path.slice(0, at);
}

/**
 * Where a dialog opens: the folder of the file it is about when the backend names one, else
 * the folder the last such dialog was answered in, else "" (the home folder).
 */
export function startFolder(request: DialogRequest, storage: ShellStorage = shellStorage): string {
  if (request.folder !== '') return request.folder;
  const remembered = readAll(storage)[dialogKey(request)];
  return typeof remembered === 'string' ? remembered : '';
}

/** Remembers the folder an answer was chosen in, for the next dialog of its kind. */
export function rememberFolder(
  request: DialogRequest,
  path: string,
  storage: ShellStorage = shellStorage,
): Promise<void> {
  const all = { ...readAll(storage), [dialogKey(request)]: folderOf(path) };
  return storage.set(DIALOG_FOLDERS_KEY, JSON.stringify(all));
}
