export interface PickerOption {
  value: string;
  /** What the list and the trigger show. */
  label: string;
  /** The text a search is matched against. */
  search: string;
}

/** The options whose search text contains the typed text, ignoring case; all for no text. */
export function filterOptions<T extends PickerOption>(options: readonly T[], query: string): T[] {
  const wanted = query.trim().toLocaleLowerCase();
  if (wanted === '') return [...options];
  return options.filter((option) => option.search.toLocaleLowerCase().includes(wanted));
}
