import {
  Banknote,
  Bitcoin,
  ChartLine,
  CreditCard,
  HandCoins,
  Landmark,
  PiggyBank,
  Wallet,
  type LucideIcon,
} from 'lucide-react';
import { accountTypeIcon, type AccountTypeIcon as IconName } from '../../format/accountTypes';

const ICONS: Record<IconName, LucideIcon> = {
  checking: Landmark,
  savings: PiggyBank,
  credit_card: CreditCard,
  loan: HandCoins,
  cash: Banknote,
  investment: ChartLine,
  crypto: Bitcoin,
  generic: Wallet,
};

/** Each account type has its own icon; a type we do not know gets a wallet. */
export function AccountTypeIcon({ type, size = 16 }: { type: string; size?: number }) {
  const Icon = ICONS[accountTypeIcon(type)];
  return <Icon size={size} aria-hidden="true" className="type-icon" />;
}
