const collator = new Intl.Collator(undefined, { numeric: true });

/** As a person alphabetises in the user's language. */
export function sortByName<T extends { name: string }>(items: readonly T[]): T[] {
  return [...items].sort((a, b) => collator.compare(a.name, b.name));
}
