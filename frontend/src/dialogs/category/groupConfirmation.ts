import type { AddChildPreview } from '../../api/records';
import { countOf } from '../../format/plural';

/** "a", "a and b", "a, b, and c". */
function joinList(items: readonly string[]): string {
  if (items.length <= 2) return items.join(' and ');
  return `${items.slice(0, -1).join(', ')}, and ${items.at(-1) ?? ''}`;
}

/** What moves into the new "Other" child, as the sentence names it, first letter capitalised. */
export function movingData(preview: AddChildPreview): string {
  const items: string[] = [];
  const count = preview.transaction_count;
  if (count > 0) items.push(countOf(count, 'transaction'));
  if (preview.has_budget) items.push('the budget');
  if (preview.future_expense_count > 0) items.push('recurring entries');
  const list = items.length > 0 ? joinList(items) : 'the existing data';
  return list.charAt(0).toUpperCase() + list.slice(1);
}

/** The question asked before a category with data of its own gets its first child. */
export function groupConfirmation(preview: AddChildPreview, parentName: string) {
  return {
    title: `Turn "${parentName}" into a group?`,
    text:
      'Groups only total up their subcategories, they cannot hold transactions of their own. ' +
      `${movingData(preview)} on "${parentName}" will move into a new "${parentName} / Other" ` +
      'subcategory, where you can rename, merge, or recategorize them anytime.',
  };
}
