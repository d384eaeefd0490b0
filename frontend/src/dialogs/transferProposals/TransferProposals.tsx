import './transferProposals.css';
import { useState } from 'react';
import { api } from '../../api/api';
import type { ProposedRow, TransferProposal } from '../../api/records';
import { countOf } from '../../format/plural';
import { shortDate } from '../../format/dates';
import { useMoney } from '../../format/useMoney';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { initiallyTicked, linksOf, matchNote } from './proposalSelection';

interface Props {
  proposals: readonly TransferProposal[];
  /** After the ticked pairs were linked. */
  onLinked: () => void;
}

function Side({ row, money }: { row: ProposedRow; money: (v: number, c: string) => string }) {
  return (
    <div className="proposal__side">
      <div className="proposal__title">{row.description || row.party || 'No description'}</div>
      <div className="muted proposal__meta">
        {row.account_name} · {shortDate(row.date)}
      </div>
      <div className="amount proposal__amount">{money(row.amount, row.currency)}</div>
    </div>
  );
}

/**
 * Pairs of rows that look like the two halves of a transfer, each with a check box (ticked when
 * the amounts agree exactly and the dates are at most 3 days apart), and "Link selected".
 */
export function TransferProposals({ proposals, onLinked }: Props) {
  const money = useMoney();
  const [ticked, setTicked] = useState(() => initiallyTicked(proposals));
  const link = useWrite(api.Transactions.LinkTransfers);
  const links = linksOf(proposals, ticked);

  return (
    <section className="proposals" aria-labelledby="proposals-heading">
      <h3 id="proposals-heading" className="proposals__heading">
        Transfers between your accounts
      </h3>
      <p className="muted">
        {countOf(proposals.length, 'row')} {proposals.length === 1 ? 'looks' : 'look'} like one half
        of a transfer. Linked, both halves count as one transfer, each keeping its own amount.
      </p>
      <ul className="proposals__list">
        {proposals.map((p) => {
          const id = `proposal-${p.row.id}`;
          return (
            <li key={p.row.id} className="proposal">
              <input
                id={id}
                type="checkbox"
                className="proposal__box"
                checked={ticked.has(p.row.id)}
                aria-label={`Link ${p.row.description || 'this row'} with ${p.counterpart.account_name}`}
                onChange={(event) => {
                  const next = new Set(ticked);
                  if (event.target.checked) next.add(p.row.id);
                  else next.delete(p.row.id);
                  setTicked(next);
                }}
              />
              <label htmlFor={id} className="proposal__pair">
                <Side row={p.row} money={money} />
                <span className="proposal__arrow" aria-hidden="true">
                  ⇄
                </span>
                <Side row={p.counterpart} money={money} />
                <span className="muted proposal__note">{matchNote(p)}</span>
              </label>
            </li>
          );
        })}
      </ul>
      <div className="proposals__actions">
        <button
          type="button"
          className="button button--primary"
          disabled={links.length === 0 || link.isPending}
          onClick={() => {
            link.mutate(links, {
              onSuccess: () => {
                showToast('info', `Linked ${countOf(links.length, 'transfer')}.`);
                onLinked();
              },
            });
          }}
        >
          Link selected
        </button>
      </div>
    </section>
  );
}
