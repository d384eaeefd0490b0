import type { Category, ReportRow } from '../../api/records';
import { treeOrder } from '../../format/categoryTree';
import {
  UNCATEGORIZED_COLOR,
  UNCATEGORIZED_ID,
  UNCATEGORIZED_NAME,
} from '../../format/uncategorized';

export interface ReportLine {
  category: Category;
  depth: number;
  income: number;
  spend: number;
  net: number;
}

const cents = (value: number) => Math.round(value * 100) / 100;

/** What the line of the rows without a category shows in place of a category. */
export const UNCATEGORIZED_LINE: Category = {
  id: UNCATEGORIZED_ID,
  profile_id: '',
  parent_id: null,
  name: UNCATEGORIZED_NAME,
  color: UNCATEGORIZED_COLOR,
  system_other: false,
};

/**
 * The report's rows arranged as the category tree: each category with its own row's figures plus
 * everything below it, children under their parents, siblings by name ignoring case. Categories
 * with neither income nor spend are left out (a parent with figures keeps its place even when
 * the figures are its children's). The row without a category comes last, outside the tree.
 */
export function reportLines(
  categories: readonly Category[],
  rows: readonly ReportRow[],
): ReportLine[] {
  const own = new Map(rows.map((row) => [row.category_id, row]));
  const entries = treeOrder(categories);
  const totals = new Map<string, { income: number; spend: number }>();
  // Reading order puts children after their parent: walking it backwards adds each category into
  // its parent after its own children have been added into it.
  for (const { category } of [...entries].reverse()) {
    const row = own.get(category.id);
    const sum = totals.get(category.id) ?? { income: 0, spend: 0 };
    sum.income += row?.income ?? 0;
    sum.spend += row?.spend ?? 0;
    totals.set(category.id, sum);
    if (category.parent_id !== null) {
      const parent = totals.get(category.parent_id) ?? { income: 0, spend: 0 };
      parent.income += sum.income;
      parent.spend += sum.spend;
      totals.set(category.parent_id, parent);
    }
  }
  const lines: ReportLine[] = [];
  for (const { category, depth } of entries) {
    const sum = totals.get(category.id);
    if (!sum || (cents(sum.income) === 0 && cents(sum.spend) === 0)) continue;
    const income = cents(sum.income);
    const spend = cents(sum.spend);
    lines.push({ category, depth, income, spend, net: cents(income - spend) });
  }
  const uncategorized = own.get(UNCATEGORIZED_ID);
  if (uncategorized) {
    const { income, spend, net } = uncategorized;
    lines.push({ category: UNCATEGORIZED_LINE, depth: 0, income, spend, net });
  }
  return lines;
}
