export type AccountTypeIcon =
  'checking' | 'savings' | 'credit_card' | 'loan' | 'cash' | 'investment' | 'crypto' | 'generic';

/** The types offered for new accounts, in the order offered. */
export const ACCOUNT_TYPES = [
  { value: 'checking', label: 'Checking' },
  { value: 'savings', label: 'Savings' },
  { value: 'credit_card', label: 'Credit Card' },
  { value: 'loan', label: 'Loan / Debt' },
  { value: 'cash', label: 'Cash' },
  { value: 'investment', label: 'Investment' },
  { value: 'crypto', label: 'Crypto' },
] as const;

const LIABILITY_TYPES: readonly string[] = ['credit_card', 'loan'];

function known(type: string) {
  return ACCOUNT_TYPES.find((t) => t.value === type);
}

/** Types the backend stores but we do not know are shown as stored. */
export function accountTypeLabel(type: string): string {
  return known(type)?.label ?? type;
}

export function accountTypeIcon(type: string): AccountTypeIcon {
  return known(type)?.value ?? 'generic';
}

export function isLiability(type: string): boolean {
  return LIABILITY_TYPES.includes(type);
}
