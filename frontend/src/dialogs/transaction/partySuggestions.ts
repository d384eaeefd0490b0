/** Up to 8 known parties containing the typed text (any case), without the text itself. */
export function partySuggestions(parties: readonly string[], typed: string): string[] {
  const needle = typed.trim().toLowerCase();
  if (needle === '') return [];
  return parties
    .filter((party) => party !== typed.trim() && party.toLowerCase().includes(needle))
    .slice(0, 8);
}
