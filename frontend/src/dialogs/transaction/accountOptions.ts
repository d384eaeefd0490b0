import type { Account } from '../../api/records';
import type { SelectOption } from '../../ui/fields/SelectInput';

export function accountOptions(accounts: readonly Account[]): SelectOption[] {
  return accounts.map((account) => ({ value: account.id, label: account.name }));
}
