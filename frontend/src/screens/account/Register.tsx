import { useInfiniteQuery, useQuery } from '@tanstack/react-query';
import { useVirtualizer } from '@tanstack/react-virtual';
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import type { TransactionWithMeta } from '../../api/records';
import {
  REGISTER_PAGE,
  registerPositionQuery,
  registerQuery,
  type RegisterFilter,
} from './accountReads';
import { emptyRegisterText, registerLines } from './registerRows';
import { RegisterRow } from './RegisterRow';
import type { RowActionHandlers } from './RowActions';

interface Props extends RowActionHandlers {
  accountId: string;
  currency: string;
  search: string;
  filter: RegisterFilter;
  /** A row to open the register at, scrolled into view and highlighted. */
  found?: string;
  onOpen: (tx: TransactionWithMeta) => void;
}

/** Every line has this height (see account.css), so nothing is measured while scrolling. */
const ROW_HEIGHT = 49;

/**
 * The account's transactions, newest first, read 50 at a time as the last loaded row comes
 * into view. Only the lines in view are drawn, so ten years of history scroll like ten rows.
 */
export function Register({
  accountId,
  currency,
  search,
  filter,
  found,
  onOpen,
  ...actions
}: Props) {
  // A found row opens the register at the page that holds it; the pages before it are read as
  // the list scrolls up. A row whose place cannot be read opens the register at its top.
  const position = useQuery({
    ...registerPositionQuery(found ?? ''),
    enabled: found !== undefined,
  });
  const waiting = found !== undefined && position.isPending;
  const from =
    found !== undefined && position.data !== undefined
      ? Math.floor(position.data / REGISTER_PAGE) * REGISTER_PAGE
      : 0;
  const register = useInfiniteQuery({
    ...registerQuery(accountId, search, filter, from),
    enabled: !waiting,
  });
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const rows = useMemo(() => register.data?.pages.flat() ?? [], [register.data]);
  const lines = useMemo(() => registerLines(rows, expanded), [rows, expanded]);
  const scroller = useRef<HTMLDivElement>(null);
  // The virtualizer's functions change on every scroll; nothing here memoizes them.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: lines.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 8,
    getItemKey: (index) => {
      const line = lines[index];
      return line ? `${line.type}:${line.tx.id}` : index;
    },
  });
  const items = virtualizer.getVirtualItems();
  const firstShown = items.at(0)?.index ?? -1;
  const lastShown = items.at(-1)?.index ?? -1;
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = register;
  const { hasPreviousPage, isFetchingPreviousPage, fetchPreviousPage } = register;

  useEffect(() => {
    if (lastShown >= lines.length - 1 && lines.length > 0 && hasNextPage && !isFetchingNextPage) {
      void fetchNextPage();
    }
  }, [lastShown, lines.length, hasNextPage, isFetchingNextPage, fetchNextPage]);

  useEffect(() => {
    if (firstShown === 0 && hasPreviousPage && !isFetchingPreviousPage) {
      void fetchPreviousPage();
    }
  }, [firstShown, hasPreviousPage, isFetchingPreviousPage, fetchPreviousPage]);

  // A page read in above the first one pushes the rows down by whole lines; the view moves with
  // them, so what the user looks at stays where it is. (A row added at the top by a write is
  // shown as usual.)
  const firstOffset = register.data?.pageParams[0];
  const shownFrom = useRef<{ offset: unknown; key: string | null }>({ offset: 0, key: null });
  useLayoutEffect(() => {
    const before = shownFrom.current;
    const key = lines[0] ? `${lines[0].type}:${lines[0].tx.id}` : null;
    shownFrom.current = { offset: firstOffset, key };
    if (before.key === null || firstOffset === before.offset) return;
    const moved = lines.findIndex((line) => `${line.type}:${line.tx.id}` === before.key);
    if (moved > 0 && scroller.current) scroller.current.scrollTop += moved * ROW_HEIGHT;
  }, [lines, firstOffset]);

  // The found row is brought into view once, when its page has arrived.
  const scrolledTo = useRef<string | null>(null);
  useEffect(() => {
    if (found === undefined || scrolledTo.current === found) return;
    const index = lines.findIndex((line) => line.type === 'transaction' && line.tx.id === found);
    if (index < 0) return;
    scrolledTo.current = found;
    virtualizer.scrollToIndex(index, { align: 'center' });
    // The screen itself may hold the register below the window's edge: it scrolls too.
    requestAnimationFrame(() => {
      scroller.current
        ?.querySelector('[aria-current="true"]')
        ?.scrollIntoView({ block: 'nearest' });
    });
  }, [found, lines, virtualizer]);

  // A new search or filter starts at the top.
  useEffect(() => {
    scroller.current?.scrollTo({ top: 0 });
  }, [search, filter]);

  // Stable, so rows already drawn are not drawn again as the list scrolls.
  const toggle = useCallback((id: string) => {
    setExpanded((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }, []);

  return (
    <div role="table" aria-label="Transactions" className="register">
      <div role="rowgroup" className="register__head">
        <div role="row" className="register__row register__row--head">
          <div role="columnheader">Date</div>
          <div role="columnheader">Description</div>
          <div role="columnheader">Category</div>
          <div role="columnheader" className="register__amount">
            Amount
          </div>
          <div role="columnheader">
            <span className="visually-hidden">Actions</span>
          </div>
        </div>
      </div>
      <div
        ref={scroller}
        role="rowgroup"
        className="register__body"
        data-testid="register-scroller"
      >
        {isFetchingPreviousPage && <RegisterNote>Loading earlier…</RegisterNote>}
        {waiting || register.isPending ? (
          <RegisterNote>Loading…</RegisterNote>
        ) : lines.length === 0 ? (
          <RegisterNote>{emptyRegisterText(search, filter)}</RegisterNote>
        ) : (
          <div className="register__canvas" style={{ height: virtualizer.getTotalSize() }}>
            {items.map((item) => {
              const line = lines[item.index];
              if (!line) return null;
              return (
                <div
                  key={item.key}
                  className="register__slot"
                  style={{ transform: `translateY(${item.start}px)` }}
                >
                  <RegisterRow
                    tx={line.tx}
                    currency={currency}
                    part={line.type === 'part'}
                    highlighted={line.type === 'transaction' && line.tx.id === found}
                    expanded={expanded.has(line.tx.id)}
                    onToggle={toggle}
                    onOpen={onOpen}
                    {...actions}
                  />
                </div>
              );
            })}
          </div>
        )}
        {isFetchingNextPage && <RegisterNote>Loading more…</RegisterNote>}
      </div>
    </div>
  );
}

/** A line of text in the table's body: a row of one cell, as a table holds nothing else. */
function RegisterNote({ children }: { children: ReactNode }) {
  return (
    <div role="row">
      <div role="cell" className="register__note">
        {children}
      </div>
    </div>
  );
}
