import { Search, Settings2 } from 'lucide-react';
import { Tabs } from 'radix-ui';
import { useState } from 'react';
import { api } from '../../api/api';
import type { AccountHeaderDto, TransactionWithMeta } from '../../api/records';
import { deletionSentence } from '../../dialogs/transaction/deletionSentence';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { frameStore } from '../../frame/frameStore';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import { IconButton } from '../../ui/IconButton';
import { useDebouncedValue } from '../../ui/useDebouncedValue';
import type { RegisterFilter } from './accountReads';
import { FindTransfersButton } from './FindTransfersButton';
import { ImportStatementButton } from './ImportStatementButton';
import { Register } from './Register';

/**
 * The search is sent once typing pauses this long: a search answers in a few milliseconds, so
 * the pause is what the user waits for. Text that settles back to what was last searched, or
 * that differs only in spaces at its ends, sends nothing.
 */
const SEARCH_PAUSE_MS = 150;
/** The tab of the filter "" (every row). */
const ALL_TAB = 'all';

const FILTERS: readonly { value: RegisterFilter; label: string }[] = [
  { value: '', label: 'All' },
  { value: 'unreviewed', label: 'To review' },
  { value: 'uncategorized', label: 'Uncategorized' },
];

/** The account's register with its search, filters and the buttons that add to it. */
interface Props {
  header: AccountHeaderDto;
  /** A transaction to open the register at, highlighted, until the search or filter changes. */
  found?: string;
}

export function TransactionsCard({ header, found: foundAtStart }: Props) {
  const { account } = header;
  const { numberFormat } = useDisplayFormats();
  const [typed, setTyped] = useState('');
  const search = useDebouncedValue(typed.trim(), SEARCH_PAUSE_MS);
  const [filter, setFilter] = useState<RegisterFilter>('');
  const [found, setFound] = useState(foundAtStart);
  const [deleting, setDeleting] = useState<TransactionWithMeta | null>(null);
  const markReviewed = useWrite((id: string) => api.Transactions.MarkReviewed(id));
  const markAll = useWrite((id: string) => api.Transactions.MarkAllReviewed(id));
  const remove = useWrite((id: string) => api.Transactions.Delete(id));
  const badges: Record<RegisterFilter, number> = {
    '': 0,
    unreviewed: header.unreviewed_count,
    uncategorized: header.uncategorized_count,
  };

  return (
    <section className="card transactions-card" aria-labelledby="transactions-heading">
      <div className="transactions-card__head">
        <h2 id="transactions-heading" className="card__title">
          Transactions
        </h2>
        <div className="transactions-card__buttons">
          <ImportStatementButton account={account} />
          <IconButton
            label="Import config"
            onClick={() => {
              frameStore.openModal({ kind: 'import_config', account });
            }}
          >
            <Settings2 size={15} aria-hidden="true" />
          </IconButton>
          <button
            type="button"
            className="button"
            onClick={() => {
              frameStore.openModal({ kind: 'adjust_balance', account });
            }}
          >
            Adjust balance
          </button>
          <button
            type="button"
            className="button button--primary"
            onClick={() => {
              frameStore.openModal({ kind: 'add_transaction', accountId: account.id });
            }}
          >
            New transaction
          </button>
        </div>
      </div>
      {/* The filters are tabs over the register, their one panel; "" names no tab, as the
          ids built from it would not tell the tabs apart. */}
      <Tabs.Root
        className="transactions-card__filtered"
        value={filter || ALL_TAB}
        onValueChange={(value) => {
          setFilter((value === ALL_TAB ? '' : value) as RegisterFilter);
          setFound(undefined);
        }}
      >
        <div className="transactions-card__tools">
          <label className="search-field">
            <Search size={15} aria-hidden="true" />
            <input
              type="search"
              className="input"
              aria-label="Search transactions"
              placeholder="Search description, party, category, amount..."
              value={typed}
              onChange={(event) => {
                setTyped(event.target.value);
                setFound(undefined);
              }}
            />
          </label>
          <Tabs.List className="filter-tabs" aria-label="Filter">
            {FILTERS.map(({ value, label }) => (
              <Tabs.Trigger
                key={value || ALL_TAB}
                value={value || ALL_TAB}
                className="filter-tabs__tab"
              >
                {label}
                {badges[value] > 0 && <span className="filter-tabs__badge">{badges[value]}</span>}
              </Tabs.Trigger>
            ))}
          </Tabs.List>
          {header.unreviewed_count > 0 && (
            <button
              type="button"
              className="button button--quiet"
              disabled={markAll.isPending}
              onClick={() => {
                markAll.mutate(account.id, {
                  onSuccess: () => {
                    showToast('info', 'All transactions marked reviewed.');
                  },
                });
              }}
            >
              Mark all reviewed
            </button>
          )}
          {header.unreviewed_count > 0 && <FindTransfersButton accountId={account.id} />}
        </div>
        <Tabs.Content value={filter || ALL_TAB} className="transactions-card__panel">
          <Register
            accountId={account.id}
            currency={account.currency}
            search={search}
            filter={filter}
            found={search === '' && filter === '' ? found : undefined}
            onOpen={(transaction) => {
              frameStore.openModal({
                kind: 'edit_transaction',
                transaction,
                accountId: account.id,
              });
            }}
            onMarkReviewed={(tx) => {
              markReviewed.mutate(tx.id);
            }}
            onSplit={(transaction) => {
              frameStore.openModal({ kind: 'split_transaction', transaction });
            }}
            onDelete={setDeleting}
          />
        </Tabs.Content>
      </Tabs.Root>
      {deleting && (
        <ConfirmDialog
          title="Delete transaction?"
          description={deletionSentence(deleting, account.currency, numberFormat)}
          confirmLabel="Delete"
          destructive
          busy={remove.isPending}
          onConfirm={() => {
            remove.mutate(deleting.id, {
              onSuccess: () => {
                setDeleting(null);
                showToast('info', 'Transaction deleted.');
              },
            });
          }}
          onCancel={() => {
            setDeleting(null);
          }}
        />
      )}
    </section>
  );
}
