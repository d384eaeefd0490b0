import type { StatementDetails } from '../../api/records';
import { shortDate } from '../../format/dates';
import { countOf } from '../../format/plural';

const FORMAT_NAMES: Record<StatementDetails['format'], string> = {
  ofx: 'OFX',
  qif: 'QIF',
  camt053: 'CAMT.053',
};

export function formatName(format: StatementDetails['format']): string {
  return FORMAT_NAMES[format];
}

const NOT_STATED = 'Not stated';

/** What the statement says of itself, as the dialog lists it in place of a column mapping. */
export function statementFacts(statement: StatementDetails): { label: string; value: string }[] {
  const { period_start: start, period_end: end } = statement;
  const period =
    start === '' && end === ''
      ? NOT_STATED
      : start === end
        ? shortDate(start)
        : `${start === '' ? '…' : shortDate(start)} – ${end === '' ? '…' : shortDate(end)}`;
  return [
    { label: 'Account', value: statement.account_id === '' ? NOT_STATED : statement.account_id },
    { label: 'Currency', value: statement.currency === '' ? NOT_STATED : statement.currency },
    { label: 'Period', value: period },
    { label: 'Rows', value: countOf(statement.rows, 'row') },
  ];
}

/**
 * The account the statement is for differs from the one the last statement of its format
 * imported into this account was for: the user confirms before importing it.
 */
export function namesAnotherAccount(statement: StatementDetails): boolean {
  const previous = statement.previous_account_id;
  return previous !== null && statement.account_id !== '' && previous !== statement.account_id;
}
