import { useInfiniteQuery } from '@tanstack/react-query';
import { useVirtualizer } from '@tanstack/react-virtual';
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import type { TransactionWithMeta } from '../../api/records';
import { registerQuery, type RegisterFilter } from './accountReads';
import { emptyRegisterText, registerLines } from './registerRows';
import { RegisterRow } from './RegisterRow';
import type { RowActionHandlers } from './RowActions';

interface Props extends RowActionHandlers {
  accountId: string;
  currency: string;
  search: string;
  filter: RegisterFilter;
  onOpen: (tx: TransactionWithMeta) => void;
}

/** Every line has this height (see account.css), so nothing is measured while scrolling. */
const ROW_HEIGHT = 49;

/**
 * The account's transactions, newest first, read 50 at a time as the last loaded row comes
 * into view. Only the lines in view are drawn, so ten years of history scroll like ten rows.
 */
export function Register({ accountId, currency, search, filter, onOpen, ...actions }: Props) {
  const register = useInfiniteQuery(registerQuery(accountId, search, filter));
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
  const lastShown = items.at(-1)?.index ?? -1;
  const { hasNextPage, isFetchingNextPage, fetchNextPage } = register;

  useEffect(() => {
    if (lastShown >= lines.length - 1 && lines.length > 0 && hasNextPage && !isFetchingNextPage) {
      void fetchNextPage();
    }
  }, [lastShown, lines.length, hasNextPage, isFetchingNextPage, fetchNextPage]);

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
        {register.isPending ? (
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
