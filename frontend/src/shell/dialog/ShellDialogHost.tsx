import { lazy, Suspense, useEffect, useState } from 'react';
import { onEvent as defaultOnEvent } from '../../bridge/events';
import { errorMessage } from '../../toast/errorMessage';
import { shellStorage, type ShellStorage } from '../storage';
import { showToast } from '../../toast/toastStore';
import { answerDialog } from './api';
import { rememberFolder } from './lastFolders';
import { parseDialogRequest, type DialogRequest, type FolderListing } from './types';

// Only browser mode draws file dialogs, and only on request: not part of the first load.
const FileDialog = lazy(() => import('./FileDialog').then((m) => ({ default: m.FileDialog })));

interface Props {
  onEvent?: typeof defaultOnEvent;
  answer?: (id: string, path: string) => Promise<void>;
  list?: (path: string) => Promise<FolderListing>;
  storage?: ShellStorage;
}

function closedId(data: unknown): string | null {
  if (typeof data !== 'object' || data === null || !('id' in data)) return null;
  return typeof data.id === 'string' ? data.id : null;
}

/**
 * Draws the dialogs the backend asks for when no native window exists. Requests queue up and
 * are shown one at a time; the backend may withdraw one (e.g. at shutdown) before it is answered.
 */
export function ShellDialogHost({
  onEvent = defaultOnEvent,
  answer = answerDialog,
  list,
  storage = shellStorage,
}: Props) {
  const [queue, setQueue] = useState<DialogRequest[]>([]);

  useEffect(() => {
    const offOpen = onEvent('shell:dialog', (data) => {
      const request = parseDialogRequest(data);
      if (!request) return;
      setQueue((q) => (q.some((r) => r.id === request.id) ? q : [...q, request]));
    });
    const offClosed = onEvent('shell:dialog-closed', (data) => {
      const id = closedId(data);
      if (id !== null) setQueue((q) => q.filter((r) => r.id !== id));
    });
    return () => {
      offOpen();
      offClosed();
    };
  }, [onEvent]);

  const current = queue[0];
  if (!current) return null;

  function done(path: string) {
    if (!current) return;
    const { id } = current;
    setQueue((q) => q.filter((r) => r.id !== id));
    if (path !== '') {
      rememberFolder(current, path, storage).catch((reason: unknown) => {
        // Only where the next dialog opens is lost.
        console.warn('could not remember the dialog folder', reason);
      });
    }
    answer(id, path).catch((reason: unknown) => {
      showToast('error', errorMessage(reason));
    });
  }

  return (
    <Suspense fallback={null}>
      <FileDialog key={current.id} request={current} onDone={done} list={list} storage={storage} />
    </Suspense>
  );
}
