import { Loader2, Plus, Wand2 } from 'lucide-react';
import { useState } from 'react';
import { NUMBER_FORMAT_CHOICES } from '../../format/numberFormat';
import { Field } from '../../ui/fields/Field';
import { SegmentedChoice } from '../../ui/fields/SegmentedChoice';
import { SelectInput } from '../../ui/fields/SelectInput';
import { ColumnSelect } from './ColumnSelect';
import { DateFormatSelect } from './DateFormatSelect';
import {
  DELIMITER_OPTIONS,
  FILE_FORMAT_OPTIONS,
  HEADER_ROW_OPTIONS,
  SIGN_OPTIONS,
  START_ROW_OPTIONS,
} from './columnOptions';
import {
  amountWarning,
  headerWarning,
  usesExtraColumns,
  type AmountMode,
  type ImportForm,
} from './importForm';

interface Props {
  form: ImportForm;
  /** The statement the form was detected from as the dialog opened, by its name. */
  detectedFrom?: string;
  change: (patch: Partial<ImportForm>) => void;
  onAutodetect: () => void;
  detecting: boolean;
}

const MODES: readonly { value: AmountMode; label: string }[] = [
  { value: 'single', label: 'Single column' },
  { value: 'separate', label: 'Separate columns' },
];

const NUMBER_FORMAT_OPTIONS = NUMBER_FORMAT_CHOICES.map((choice) => ({
  value: choice.value,
  label: choice.sample,
}));

/** The file's shape and which column holds what, with detection from a sample file. */
export function ConfigStep({ form, detectedFrom, change, onAutodetect, detecting }: Props) {
  const textSelect = (
    label: string,
    key: keyof ImportForm,
    options: readonly { value: string; label: string }[],
  ) => (
    <Field label={label}>
      <SelectInput
        value={String(form[key])}
        options={options}
        onValueChange={(value) => {
          change({ [key]: value });
        }}
      />
    </Field>
  );
  const rowSelect = (
    label: string,
    key: 'header_row' | 'start_at_row',
    options: typeof START_ROW_OPTIONS,
  ) => (
    <Field label={label}>
      <SelectInput
        value={String(form[key])}
        options={options}
        onValueChange={(value) => {
          change({ [key]: Number(value) });
        }}
      />
    </Field>
  );
  const header = headerWarning(form);
  const amounts = amountWarning(form);
  const [extraColumnsAsked, setExtraColumnsAsked] = useState(false);
  const extraColumns = extraColumnsAsked || usesExtraColumns(form);

  return (
    <>
      {detectedFrom !== undefined && (
        <p className="import-detected" role="status">
          Settings detected from {detectedFrom}. Review the mapping, then test it.
        </p>
      )}
      <div className="card import-detect">
        <div>
          <strong>Autodetect from a file</strong>
          <p className="muted">
            Pick a sample CSV export and the settings below are filled in for you.
          </p>
        </div>
        <button
          type="button"
          className="button button--with-icon"
          disabled={detecting}
          onClick={onAutodetect}
        >
          {detecting ? (
            <Loader2 size={15} className="spinner" aria-hidden="true" />
          ) : (
            <Wand2 size={15} aria-hidden="true" />
          )}
          Autodetect
        </button>
      </div>
      <div className="import-grid">
        {textSelect('File format', 'file_format', FILE_FORMAT_OPTIONS)}
        {textSelect('Delimiter', 'delimiter', DELIMITER_OPTIONS)}
        <DateFormatSelect
          value={form.date_format}
          onChange={(date_format) => {
            change({ date_format });
          }}
        />
        {textSelect('Number format', 'number_format', NUMBER_FORMAT_OPTIONS)}
        {rowSelect('Header row', 'header_row', HEADER_ROW_OPTIONS)}
        {rowSelect('Start at row', 'start_at_row', START_ROW_OPTIONS)}
      </div>
      {header && (
        <p className="import-warning" role="alert">
          {header}
        </p>
      )}
      <div className="import-mapping">
        <h3 className="import-mapping__title">Map columns</h3>
        <p className="muted">
          Columns are numbered left-to-right starting at 1. Pick a column for each field and leave
          optional fields as “—” if they aren&apos;t in your file.
        </p>
      </div>
      <Field label="Amount columns" group>
        <SegmentedChoice
          value={form.mode}
          options={MODES}
          onValueChange={(mode) => {
            change({ mode });
          }}
        />
      </Field>
      <div className="import-grid">
        <ColumnSelect
          label="Date"
          hint="Required"
          value={form.col_date}
          onChange={(column) => {
            change({ col_date: column ?? 1 });
          }}
        />
        <ColumnSelect
          label="Description"
          hint="Required"
          value={form.col_description}
          onChange={(column) => {
            change({ col_description: column ?? 1 });
          }}
        />
        {form.mode === 'single' ? (
          <>
            <ColumnSelect
              label="Amount"
              hint="One signed column for money in and out."
              value={form.col_amount}
              onChange={(column) => {
                change({ col_amount: column });
              }}
            />
            <Field label="Expense sign" hint="How your file marks money leaving the account.">
              <SelectInput
                value={form.sign_convention}
                options={SIGN_OPTIONS}
                onValueChange={(sign_convention) => {
                  change({ sign_convention });
                }}
              />
            </Field>
          </>
        ) : (
          <>
            <ColumnSelect
              label="Expense"
              hint="Amount paid out — positive number."
              optional
              value={form.col_expense}
              onChange={(column) => {
                change({ col_expense: column });
              }}
            />
            <ColumnSelect
              label="Income"
              hint="Amount received — positive number."
              optional
              value={form.col_income}
              onChange={(column) => {
                change({ col_income: column });
              }}
            />
          </>
        )}
        <ColumnSelect
          label="Party"
          hint="Sender or recipient. Helps auto-categorize."
          optional
          value={form.col_party}
          onChange={(column) => {
            change({ col_party: column });
          }}
        />
        {extraColumns && (
          <>
            <ColumnSelect
              label="Direction"
              hint="Debit/Credit, DR/CR, D/C, Af/Bij or S/H on each line; it signs the amount."
              optional
              value={form.col_direction}
              onChange={(column) => {
                change({ col_direction: column });
              }}
            />
            <ColumnSelect
              label="Fee"
              hint="Charged with the line; taken off the amount that is stored."
              optional
              value={form.col_fee}
              onChange={(column) => {
                change({ col_fee: column });
              }}
            />
          </>
        )}
      </div>
      {!extraColumns && (
        <button
          type="button"
          className="button button--quiet button--with-icon import-extra-columns"
          onClick={() => {
            setExtraColumnsAsked(true);
          }}
        >
          <Plus size={15} aria-hidden="true" />
          Direction or fee column
        </button>
      )}
      {amounts && (
        <p className="import-warning" role="alert">
          {amounts}
        </p>
      )}
    </>
  );
}
