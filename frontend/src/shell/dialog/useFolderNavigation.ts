import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../toast/errorMessage';
import type { ShellStorage } from '../storage';
import { startFolder } from './lastFolders';
import type { DialogRequest, FolderListing } from './types';

export interface FolderNavigation {
  /** The folder shown, once its first listing has arrived. */
  listing: FolderListing | null;
  /** Why the last location typed or chosen could not be listed. */
  error: string | null;
  /** The location field: the folder shown, or what the user is typing. */
  pathInput: string;
  setPathInput: (path: string) => void;
  /**
   * Lists `path` and shows it. Only the last navigation lands: earlier, slower answers are
   * dropped. `onFailed`, when given, replaces showing the error.
   */
  navigate: (
    path: string,
    onListed?: (listing: FolderListing) => void,
    onFailed?: () => void,
  ) => void;
}

/**
 * Where a file dialog is: the folder it shows, its location field and the error of the last
 * listing. It starts in the folder last used by the dialog's kind, or the home folder when that
 * one is gone. `onMoved` runs whenever another folder is shown.
 */
export function useFolderNavigation(
  request: DialogRequest,
  list: (path: string) => Promise<FolderListing>,
  storage: ShellStorage,
  onMoved: () => void,
): FolderNavigation {
  const [listing, setListing] = useState<FolderListing | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [pathInput, setPathInput] = useState('');
  const latestRequest = useRef(0);
  const moved = useRef(onMoved);
  useEffect(() => {
    moved.current = onMoved;
  });

  const navigate = useCallback(
    (path: string, onListed?: (listing: FolderListing) => void, onFailed?: () => void) => {
      const ticket = ++latestRequest.current;
      list(path).then(
        (result) => {
          if (ticket !== latestRequest.current) return;
          setListing(result);
          setPathInput(result.path);
          moved.current();
          setError(null);
          onListed?.(result);
        },
        (reason: unknown) => {
          if (ticket !== latestRequest.current) return;
          if (onFailed) onFailed();
          else setError(errorMessage(reason));
        },
      );
    },
    [list],
  );

  useEffect(() => {
    // A remembered folder that is gone (or unreadable now) gives way to the home folder.
    const start = startFolder(request, storage);
    navigate(
      start,
      undefined,
      start === ''
        ? undefined
        : () => {
            navigate('');
          },
    );
  }, [navigate, request, storage]);

  return { listing, error, pathInput, setPathInput, navigate };
}
