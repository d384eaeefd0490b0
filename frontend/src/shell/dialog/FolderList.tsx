import { useEffect, useId, type KeyboardEvent, type RefObject } from 'react';
import { EntryIcon } from './EntryIcon';
import type { FolderEntry } from './types';

interface Props {
  listRef: RefObject<HTMLUListElement | null>;
  entries: readonly FolderEntry[];
  /** Whether the folder has been listed: an empty list says so only then. */
  listed: boolean;
  selected: number;
  onSelect: (index: number) => void;
  onActivate: (entry: FolderEntry) => void;
  onKeyDown: (event: KeyboardEvent<HTMLUListElement>) => void;
}

/** A folder's entries as a list box: one selected, scrolled into view, opened on a double click. */
export function FolderList({
  listRef,
  entries,
  listed,
  selected,
  onSelect,
  onActivate,
  onKeyDown,
}: Props) {
  const optionId = useId();

  useEffect(() => {
    if (selected < 0) return;
    const option = listRef.current?.children[selected];
    option?.scrollIntoView({ block: 'nearest' });
  }, [listRef, selected]);

  return (
    <ul
      ref={listRef}
      className="file-dialog__list"
      role="listbox"
      aria-label="Folder contents"
      tabIndex={0}
      aria-activedescendant={selected >= 0 ? `${optionId}-${selected}` : undefined}
      onKeyDown={onKeyDown}
    >
      {entries.map((entry, index) => (
        <li
          key={`${entry.dir ? 'd' : 'f'}:${entry.name}`}
          id={`${optionId}-${index}`}
          role="option"
          aria-selected={index === selected}
          className={entry.dir ? 'file-dialog__entry is-dir' : 'file-dialog__entry'}
          onClick={() => {
            onSelect(index);
          }}
          onDoubleClick={() => {
            onActivate(entry);
          }}
        >
          <EntryIcon dir={entry.dir} />
          {entry.name}
        </li>
      ))}
      {listed && entries.length === 0 && (
        <li className="file-dialog__empty" role="presentation">
          This folder is empty.
        </li>
      )}
    </ul>
  );
}
