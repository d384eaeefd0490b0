import type { TransferProposal } from '../../api/records';
import type { LinkTransferInput } from '../../api/inputs';

/** The proposals ticked at first: the backend's choice (the same amount, at most 3 days apart). */
export function initiallyTicked(proposals: readonly TransferProposal[]): Set<string> {
  return new Set(proposals.filter((p) => p.checked).map((p) => p.row.id));
}

/** The pairs to link, in the order shown. */
export function linksOf(
  proposals: readonly TransferProposal[],
  ticked: ReadonlySet<string>,
): LinkTransferInput[] {
  return proposals
    .filter((p) => ticked.has(p.row.id))
    .map((p) => ({ id: p.row.id, counterpart_id: p.counterpart.id }));
}

/** "Same amount, 1 day apart" or "1.4 % apart after conversion, same day". */
export function matchNote(proposal: TransferProposal): string {
  const days =
    proposal.days_apart === 0
      ? 'same day'
      : `${proposal.days_apart} day${proposal.days_apart === 1 ? '' : 's'} apart`;
  if (proposal.exact) return `Same amount, ${days}`;
  const gap = (proposal.amount_gap * 100).toFixed(1);
  return `${gap} % apart after conversion, ${days}`;
}
