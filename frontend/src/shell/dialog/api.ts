import { bridgeRequest } from '../../bridge/http';
import type { FolderListing } from './types';

/** Lists a folder; the empty path lists the user's home folder. */
export async function listFolder(path: string): Promise<FolderListing> {
  const result = await bridgeRequest(`/api/shell/list?path=${encodeURIComponent(path)}`);
  return result as FolderListing;
}

/** Answers a dialog with the chosen absolute path, or "" for cancel. */
export async function answerDialog(id: string, path: string): Promise<void> {
  await bridgeRequest(`/api/shell/dialog/${encodeURIComponent(id)}`, {
    method: 'POST',
    body: { path },
  });
}
