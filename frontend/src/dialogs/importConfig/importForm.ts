import type { ImportConfig, ImportPreview } from '../../api/records';
import type { NumberFormat } from '../../format/numberFormat';

export type AmountMode = 'single' | 'separate';

/** The configuration as the dialog edits it: every column kept, whichever mode is shown. */
export interface ImportForm extends Omit<ImportConfig, 'account_id' | 'col_direction' | 'col_fee'> {
  col_direction: number | null;
  col_fee: number | null;
  mode: AmountMode;
}

export function defaultImportForm(numberFormat: NumberFormat): ImportForm {
  return {
    file_format: 'csv',
    delimiter: ',',
    date_format: 'yyyy-mm-dd',
    number_format: numberFormat,
    header_row: 1,
    start_at_row: 2,
    col_date: 1,
    col_description: 2,
    col_expense: 3,
    col_income: null,
    col_amount: 3,
    col_party: null,
    sign_convention: 'negative_is_expense',
    col_direction: null,
    col_fee: null,
    mode: 'separate',
  };
}

/**
 * A saved or detected configuration over the form: its values replace the form's, except that
 * a missing amount column and an empty sign convention keep the form's; the mode follows
 * whether it has an amount column.
 */
export function applyConfig(form: ImportForm, config: ImportConfig): ImportForm {
  return {
    file_format: config.file_format,
    delimiter: config.delimiter,
    date_format: config.date_format,
    number_format: config.number_format,
    header_row: config.header_row,
    start_at_row: config.start_at_row,
    col_date: config.col_date,
    col_description: config.col_description,
    col_expense: config.col_expense ?? null,
    col_income: config.col_income ?? null,
    col_amount: config.col_amount ?? form.col_amount,
    col_party: config.col_party ?? null,
    sign_convention: config.sign_convention || form.sign_convention,
    col_direction: config.col_direction ?? null,
    col_fee: config.col_fee ?? null,
    mode: config.col_amount == null ? 'separate' : 'single',
  };
}

/** What the backend receives: only the amount columns of the chosen mode. */
export function importRecord(accountId: string, form: ImportForm): ImportConfig {
  const single = form.mode === 'single';
  return {
    account_id: accountId,
    file_format: form.file_format,
    delimiter: form.delimiter,
    date_format: form.date_format,
    number_format: form.number_format,
    header_row: form.header_row,
    start_at_row: form.start_at_row,
    col_date: form.col_date,
    col_description: form.col_description,
    col_expense: single ? null : form.col_expense,
    col_income: single ? null : form.col_income,
    col_amount: single ? form.col_amount : null,
    col_party: form.col_party,
    sign_convention: form.sign_convention,
    col_direction: form.col_direction,
    col_fee: form.col_fee,
  };
}

export function headerWarning(form: ImportForm): string | null {
  return form.header_row > 0 && form.start_at_row <= form.header_row
    ? 'The header row should come before the first data row — otherwise its labels will be parsed as a transaction.'
    : null;
}

/** Why amounts cannot be read with this mapping; testing and saving wait for it. */
export function amountWarning(form: ImportForm): string | null {
  if (form.mode === 'single' && form.col_amount === null) {
    return 'Pick the amount column so amounts can be parsed.';
  }
  if (form.mode === 'separate' && form.col_expense === null && form.col_income === null) {
    return 'Set at least one of Expense or Income so amounts can be parsed.';
  }
  return null;
}

/** Whether the form uses a column that only some statements have: then its selectors show. */
export function usesExtraColumns(form: ImportForm): boolean {
  return form.col_direction !== null || form.col_fee !== null;
}

/** The preview's summary of the sample rows. */
export function previewSummary(preview: ImportPreview): string {
  const statuses = preview.row_statuses;
  const n = statuses.length;
  const ok = statuses.filter((status) => status.ok).length;
  if (ok === n) {
    return n === 1
      ? 'The 1 row parses cleanly and will be imported.'
      : `All ${n} rows parse cleanly and will be imported.`;
  }
  const failing = statuses.find((status) => !status.ok);
  const head =
    ok === 0
      ? `None of the ${n} sample rows can be imported.`
      : `${n - ok} of ${n} sample rows can't be imported.`;
  return `${head} First error: ${failing?.error ?? ''}. Check the date format, number format, and amount columns.`;
}

export interface PreviewColumn {
  heading: string;
  /** The field this column is read into, or null. */
  field: string | null;
}

/** The preview table's columns: enough for the header, the rows and the highest mapped column. */
export function previewColumns(preview: ImportPreview, form: ImportForm): PreviewColumn[] {
  const single = form.mode === 'single';
  const mapped: [string, number | null][] = [
    ['Date', form.col_date],
    ['Description', form.col_description],
    ['Amount', single ? form.col_amount : null],
    ['Expense', single ? null : form.col_expense],
    ['Income', single ? null : form.col_income],
    ['Party', form.col_party],
    ['Direction', form.col_direction],
    ['Fee', form.col_fee],
  ];
  const rows = preview.rows;
  const width = Math.max(
    preview.headers.length,
    ...rows.map((row) => row.length),
    ...mapped.map(([, column]) => column ?? 0),
  );
  return Array.from({ length: width }, (_, index) => {
    const number = index + 1;
    const fields = mapped.filter(([, column]) => column === number).map(([name]) => name);
    return {
      heading: preview.headers[index] || `Col ${number}`,
      field: fields.length > 0 ? fields.join(' · ') : null,
    };
  });
}
