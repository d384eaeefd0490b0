import { ArrowUp } from 'lucide-react';
import {
  useCallback,
  useEffect,
  useId,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
} from 'react';
import { errorMessage } from '../../toast/errorMessage';
import { shellStorage, type ShellStorage } from '../storage';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { IconButton } from '../../ui/IconButton';
import { listFolder } from './api';
import { EntryIcon } from './EntryIcon';
import { startFolder } from './lastFolders';
import { joinPath, visibleEntries } from './paths';
import type { DialogRequest, FolderEntry, FolderListing } from './types';

interface Props {
  request: DialogRequest;
  /** The chosen absolute path, or "" when the user cancelled. */
  onDone: (path: string) => void;
  list?: (path: string) => Promise<FolderListing>;
  /** Where the folders last used by each kind of dialog are kept. */
  storage?: ShellStorage;
}

const PRIMARY_LABEL = { open_file: 'Open', save_file: 'Save', choose_folder: 'Choose' } as const;

/** The in-page stand-in for a native open, save or choose-folder dialog. */
export function FileDialog({ request, onDone, list = listFolder, storage = shellStorage }: Props) {
  const { kind } = request;
  const [listing, setListing] = useState<FolderListing | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [pathInput, setPathInput] = useState('');
  const [selected, setSelected] = useState(-1);
  const [filterIndex, setFilterIndex] = useState(0);
  const [fileName, setFileName] = useState(request.default_name);
  const [replacePath, setReplacePath] = useState<string | null>(null);
  const latestRequest = useRef(0);
  const listRef = useRef<HTMLUListElement>(null);
  const nameRef = useRef<HTMLInputElement>(null);
  const optionId = useId();

  const filters = request.filters ?? [];
  const filter = filters[filterIndex];
  const entries = useMemo(
    () => visibleEntries(listing?.entries ?? null, kind, filter),
    [listing, kind, filter],
  );

  const navigate = useCallback(
    (path: string, onListed?: (listing: FolderListing) => void, onFailed?: () => void) => {
      // Only the last navigation may land; earlier, slower answers are dropped.
      const ticket = ++latestRequest.current;
      list(path).then(
        (result) => {
          if (ticket !== latestRequest.current) return;
          setListing(result);
          setPathInput(result.path);
          setSelected(-1);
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

  function focusInitial(event: Event) {
    event.preventDefault();
    if (kind !== 'save_file') {
      listRef.current?.focus();
      return;
    }
    const input = nameRef.current;
    if (!input) return;
    input.focus();
    // Select the name without its extension, ready to be typed over.
    const dot = input.value.lastIndexOf('.');
    input.setSelectionRange(0, dot > 0 ? dot : input.value.length);
  }

  useEffect(() => {
    if (selected < 0) return;
    const option = listRef.current?.children[selected];
    option?.scrollIntoView({ block: 'nearest' });
  }, [selected]);

  const here = listing?.path ?? '';

  function save(name: string) {
    const trimmed = name.trim();
    if (trimmed === '') return;
    const existing = listing?.entries?.find((entry) => entry.name === trimmed);
    if (existing?.dir) {
      setFileName(request.default_name);
      navigate(joinPath(here, trimmed));
      return;
    }
    if (!trimmed.startsWith('/') && !listing) return;
    const path = joinPath(here, trimmed);
    if (existing && replacePath !== path) {
      setReplacePath(path);
      return;
    }
    onDone(path);
  }

  function activate(entry: FolderEntry) {
    if (entry.dir) {
      navigate(joinPath(here, entry.name));
    } else if (kind === 'open_file') {
      onDone(joinPath(here, entry.name));
    } else if (kind === 'save_file') {
      setFileName(entry.name);
      save(entry.name);
    }
  }

  function primary() {
    const entry = entries[selected];
    if (kind === 'save_file') save(fileName);
    else if (kind === 'choose_folder') chooseFolder(entry);
    else if (entry) activate(entry);
  }

  function chooseFolder(entry: FolderEntry | undefined) {
    // A location typed but not yet shown (Enter not pressed, or its listing still on the way)
    // is the folder meant: it is chosen once it lists, or its error shows.
    const typed = pathInput.trim();
    if (typed !== '' && typed !== here) {
      navigate(typed, (result) => {
        onDone(result.path);
      });
      return;
    }
    onDone(entry?.dir ? joinPath(here, entry.name) : here);
  }

  function select(index: number) {
    setSelected(index);
    const entry = entries[index];
    if (kind === 'save_file' && entry && !entry.dir) {
      setFileName(entry.name);
      setReplacePath(null);
    }
  }

  function onListKey(event: KeyboardEvent<HTMLUListElement>) {
    const last = entries.length - 1;
    const moves: Record<string, number> = {
      ArrowDown: Math.min(last, selected + 1),
      ArrowUp: Math.max(0, selected - 1),
      Home: 0,
      End: last,
    };
    const target = moves[event.key];
    if (target !== undefined) {
      if (last >= 0) select(target);
    } else if (event.key === 'Enter') {
      const entry = entries[selected];
      // Ctrl/Cmd+Enter confirms the dialog itself, e.g. to choose the folder being shown.
      if (entry && !(event.ctrlKey || event.metaKey)) activate(entry);
      else primary();
    } else if (event.key === 'Backspace') {
      if (listing?.parent) navigate(listing.parent);
    } else {
      return;
    }
    event.preventDefault();
  }

  function onPathKey(event: KeyboardEvent<HTMLInputElement>) {
    if (event.key !== 'Enter') return;
    // Enter in the location goes there; elsewhere it confirms the dialog.
    event.preventDefault();
    navigate(pathInput);
  }

  const primaryDisabled =
    kind === 'open_file'
      ? entries[selected] === undefined
      : kind === 'save_file'
        ? fileName.trim() === '' || (!listing && !fileName.trim().startsWith('/'))
        : !listing;

  return (
    <DialogShell
      title={request.title || PRIMARY_LABEL[kind]}
      primaryLabel={replacePath ? 'Replace' : PRIMARY_LABEL[kind]}
      onPrimary={primary}
      invalid={primaryDisabled}
      onClose={() => {
        onDone('');
      }}
      onOpenAutoFocus={focusInitial}
      wide
    >
      <div className="file-dialog__location">
        <IconButton
          label="Parent folder"
          disabled={!listing?.parent}
          onClick={() => {
            if (listing?.parent) navigate(listing.parent);
          }}
        >
          <ArrowUp size={16} aria-hidden="true" />
        </IconButton>
        <input
          className="input file-dialog__path"
          aria-label="Folder"
          value={pathInput}
          onChange={(e) => {
            setPathInput(e.target.value);
          }}
          onKeyDown={onPathKey}
          spellCheck={false}
        />
      </div>

      {error && (
        <p className="file-dialog__error" role="alert">
          {error}
        </p>
      )}

      <ul
        ref={listRef}
        className="file-dialog__list"
        role="listbox"
        aria-label="Folder contents"
        tabIndex={0}
        aria-activedescendant={selected >= 0 ? `${optionId}-${selected}` : undefined}
        onKeyDown={onListKey}
      >
        {entries.map((entry, index) => (
          <li
            key={`${entry.dir ? 'd' : 'f'}:${entry.name}`}
            id={`${optionId}-${index}`}
            role="option"
            aria-selected={index === selected}
            className={entry.dir ? 'file-dialog__entry is-dir' : 'file-dialog__entry'}
            onClick={() => {
              select(index);
            }}
            onDoubleClick={() => {
              activate(entry);
            }}
          >
            <EntryIcon dir={entry.dir} />
            {entry.name}
          </li>
        ))}
        {listing && entries.length === 0 && (
          <li className="file-dialog__empty" role="presentation">
            This folder is empty.
          </li>
        )}
      </ul>

      {kind === 'save_file' && (
        <label className="file-dialog__field">
          <span>File name</span>
          <input
            ref={nameRef}
            className="input"
            value={fileName}
            onChange={(e) => {
              setFileName(e.target.value);
              setReplacePath(null);
            }}
            spellCheck={false}
          />
        </label>
      )}

      {kind !== 'choose_folder' && filters.length > 0 && (
        <label className="file-dialog__field">
          <span>Show</span>
          <select
            className="input"
            value={filterIndex}
            onChange={(e) => {
              setFilterIndex(Number(e.target.value));
              setSelected(-1);
            }}
          >
            {filters.map((f, index) => (
              <option key={`${f.name}:${f.pattern}`} value={index}>
                {f.name}
              </option>
            ))}
          </select>
        </label>
      )}

      {replacePath && (
        <p className="file-dialog__warning" role="alert">
          A file with this name already exists. Save again to replace it.
        </p>
      )}
    </DialogShell>
  );
}
