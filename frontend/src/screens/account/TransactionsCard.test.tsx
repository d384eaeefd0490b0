// @vitest-environment jsdom
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AccountHeaderDto } from '../../api/records';
import { json, stubFetch, type Recorded } from '../../test/fetchStub';
import { withSettings } from '../../test/withSettings';
import { TransactionsCard } from './TransactionsCard';

/** How long after the last key the search is sent. */
const SEARCH_PAUSE_MS = 150;

const HEADER: AccountHeaderDto = {
  account: {
    id: 'a_1',
    profile_id: 'ws_a',
    name: 'Checking',
    type: 'checking',
    currency: 'usd',
    starting_balance: 0,
    balance: 0,
    sort_order: 0,
    archived: false,
  },
  balance_in_base: 0,
  has_rate: true,
  base_currency: 'usd',
  rate_text: '',
  inflow_month: 0,
  outflow_month: 0,
  txn_count: 0,
  unreviewed_count: 0,
  uncategorized_count: 0,
};

describe('the register search', () => {
  let requests: Recorded[];
  beforeEach(() => {
    vi.useFakeTimers();
    // jsdom lays nothing out and has no scrolling; a new search scrolls the register to the top.
    Element.prototype.scrollTo = () => undefined;
    requests = stubFetch(() => json({ ok: true, result: [] }));
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  /** The search text of every register read sent so far. */
  const searchesSent = () =>
    requests
      .filter((request) => request.url.endsWith('/AccountView/Transactions'))
      .map((request) => (request.body as unknown[])[1]);

  const wait = async (ms: number) => {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(ms);
    });
  };

  /** Typing, one key after another, `gapMs` apart: the field's text after each key. */
  const typeKeys = async (field: HTMLElement, texts: string[], gapMs: number) => {
    for (const text of texts) {
      fireEvent.change(field, { target: { value: text } });
      await wait(gapMs);
    }
  };

  it('is sent once typing pauses, and not again for text that settles back unchanged', async () => {
    render(<TransactionsCard header={HEADER} />, { wrapper: withSettings({}) });
    await wait(0);
    expect(searchesSent()).toEqual(['']);
    const field = screen.getByRole('searchbox', { name: 'Search transactions' });

    // Keys typed a little faster than the pause make one search, sent when the pause has passed.
    await typeKeys(field, ['r', 're', 'ren', 'rent'], SEARCH_PAUSE_MS - 10);
    expect(searchesSent()).toEqual(['']);
    await wait(10);
    expect(searchesSent()).toEqual(['', 'rent']);

    // A letter typed and taken back within the pause, spaces at the ends: the same search.
    await typeKeys(field, ['rentx', 'rent'], 20);
    await wait(SEARCH_PAUSE_MS * 2);
    await typeKeys(field, ['rent ', ' rent  '], SEARCH_PAUSE_MS * 2);
    expect(searchesSent()).toEqual(['', 'rent']);

    await typeKeys(field, ['rentx'], SEARCH_PAUSE_MS);
    expect(searchesSent()).toEqual(['', 'rent', 'rentx']);
  });
});
