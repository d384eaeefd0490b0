import { ONBOARDING_COLORS } from '../../format/colors';

/** What the two form steps collect; nothing is stored before the last step. */
export interface OnboardingForm {
  profileName: string;
  baseCurrency: string;
  color: string;
  accountName: string;
  accountType: string;
  /** Null until the user picks one: follows the profile's base currency meanwhile. */
  accountCurrency: string | null;
  balanceText: string;
}

export const INITIAL_FORM: OnboardingForm = {
  profileName: '',
  baseCurrency: 'usd',
  color: ONBOARDING_COLORS[0] ?? '',
  accountName: '',
  accountType: 'checking',
  accountCurrency: null,
  balanceText: '',
};

/** The account types offered for the first account. */
export const FIRST_ACCOUNT_TYPES = [
  { value: 'checking', label: 'Checking' },
  { value: 'savings', label: 'Savings' },
  { value: 'credit_card', label: 'Credit Card' },
  { value: 'cash', label: 'Cash' },
] as const;
