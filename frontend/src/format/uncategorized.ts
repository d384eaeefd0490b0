/**
 * Spending and income without a category, shown beside the categories on the dashboard, the
 * budget and the report. It goes by an id that no stored category has, so a category the user
 * named "Uncategorized" stays apart.
 */
export const UNCATEGORIZED_ID = 'uncategorized';
export const UNCATEGORIZED_NAME = 'Uncategorized';
/** Neutral in both themes: it is not one of the categories' colours. */
export const UNCATEGORIZED_COLOR = 'var(--text-faint)';
