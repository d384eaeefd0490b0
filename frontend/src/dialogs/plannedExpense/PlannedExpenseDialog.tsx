import './plannedExpense.css';
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';
import { api } from '../../api/api';
import type { Category, FutureExpense, RateMap } from '../../api/records';
import { filterAmountTyping, parseAmount } from '../../format/amountInput';
import { currencyDecimals } from '../../format/currencies';
import { today } from '../../format/dates';
import { convert } from '../../format/rates';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { useMoney } from '../../format/useMoney';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { categoriesQuery, fxRatesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { formChanged } from '../../ui/dialog/formChanged';
import { AmountInput } from '../../ui/fields/AmountInput';
import { CheckboxField } from '../../ui/fields/CheckboxField';
import { CurrencyInput } from '../../ui/fields/CurrencyInput';
import { DateInput } from '../../ui/fields/DateInput';
import { Field } from '../../ui/fields/Field';
import { SegmentedChoice } from '../../ui/fields/SegmentedChoice';
import { TextInput } from '../../ui/fields/TextInput';
import { categoryOptions } from '../../ui/pickers/categoryOptions';
import { CategoryPicker } from '../../ui/pickers/CategoryPicker';
import {
  initialPlannedForm,
  plannedCurrencyCodes,
  plannedRecord,
  type PlannedForm,
  type PlannedKind,
  type PlannedPrefill,
} from './plannedExpenseForm';
import { RecurrenceField } from './RecurrenceField';

interface Props {
  /** The entry to edit; a new one without. */
  expense?: FutureExpense;
  /** A new entry's first values, from "Plan for future". */
  prefill?: PlannedPrefill;
  onClose: () => void;
}

const KINDS: readonly { value: PlannedKind; label: string }[] = [
  { value: 'recurring', label: 'Recurring' },
  { value: 'one_time', label: 'One-time' },
];

const SUBTITLES: Record<PlannedKind, string> = {
  one_time:
    'Anticipated one-off — a vacation, a doctor visit, a gift. Counts toward its category in the month it lands in.',
  recurring:
    'Subscriptions, rent, insurance, memberships — anything that hits the same category on a schedule.',
};

const KIND_HELP: Record<PlannedKind, string> = {
  recurring:
    'Repeats on a schedule. Reserved against its category in the months it actually lands in.',
  one_time: 'Happens once on a specific date. Reserved against its category only in that month.',
};

/** A new planned expense, or an existing one's fields and deletion. */
export function PlannedExpenseDialog({ expense, prefill, onClose }: Props) {
  const profile = useActiveProfile();
  const categories = useQuery({ ...categoriesQuery(profile?.id ?? ''), enabled: !!profile });
  const { data: rates } = useQuery(fxRatesQuery);
  // The form's first category comes from the list, so it waits for it.
  if (!profile || !categories.data) return null;
  return (
    <PlannedExpenseEditor
      expense={expense}
      prefill={prefill}
      profileId={profile.id}
      base={profile.base_currency}
      categories={categories.data}
      rates={rates}
      onClose={onClose}
    />
  );
}

interface EditorProps extends Props {
  profileId: string;
  base: string;
  categories: readonly Category[];
  rates: RateMap | undefined;
}

function PlannedExpenseEditor({
  expense,
  prefill,
  profileId,
  base,
  categories,
  rates,
  onClose,
}: EditorProps) {
  const { numberFormat: format } = useDisplayFormats();
  const money = useMoney();
  const [start] = useState(() =>
    initialPlannedForm({
      expense,
      prefill,
      firstCategoryId: categoryOptions(categories)[0]?.value ?? null,
      base,
      today: today(),
      format,
    }),
  );
  const [form, setForm] = useState(start);
  const currencies = useMemo(
    () => plannedCurrencyCodes(form.currency, base),
    [form.currency, base],
  );
  const save = useWrite(api.FutureExpenses.Save);
  const remove = useWrite((id: string) => api.FutureExpenses.Delete(id));
  const busy = save.isPending || remove.isPending;
  const change = (patch: Partial<PlannedForm>) => {
    setForm((current) => ({ ...current, ...patch }));
  };

  const amount = parseAmount(form.amountText, format, currencyDecimals(form.currency));
  const recurring = form.kind === 'recurring';
  const converted =
    amount !== null && amount !== 0 && form.currency !== base
      ? convert(amount, form.currency, base, rates)
      : null;
  const amountHelp =
    converted !== null
      ? `≈ ${money(converted, base)} per charge in ${base.toUpperCase()}`
      : recurring
        ? undefined
        : "Counts toward this category's budget in the month of the date below.";

  return (
    <DialogShell
      title={expense ? 'Edit planned expense' : 'Add planned expense'}
      description={SUBTITLES[form.kind]}
      primaryLabel={expense ? 'Save changes' : 'Save'}
      // Without a category or a date the backend could not store the entry.
      invalid={amount === null || form.categoryId === null || form.startsOn === ''}
      busy={busy}
      onPrimary={() => {
        if (amount === null) return;
        save.mutate(plannedRecord(form, amount, profileId, expense?.id ?? ''), {
          onSuccess: onClose,
        });
      }}
      onClose={onClose}
      dirty={formChanged(start, form)}
      extraActions={
        expense && (
          <button
            type="button"
            className="button button--quiet-danger"
            onClick={() => {
              remove.mutate(expense.id, { onSuccess: onClose });
            }}
          >
            Delete
          </button>
        )
      }
    >
      <Field label="Kind" group hint={KIND_HELP[form.kind]}>
        <SegmentedChoice
          value={form.kind}
          onValueChange={(kind) => {
            change({ kind });
          }}
          options={KINDS}
        />
      </Field>
      <Field label="Name">
        <TextInput
          value={form.name}
          onValueChange={(name) => {
            change({ name });
          }}
        />
      </Field>
      <Field label="Category">
        <CategoryPicker
          categories={categories}
          value={form.categoryId}
          onValueChange={(categoryId) => {
            change({ categoryId });
          }}
        />
      </Field>
      {recurring && (
        <RecurrenceField
          cadence={form.cadence}
          intervalText={form.intervalText}
          onChange={change}
        />
      )}
      <div className="field-row planned-amount">
        <Field label={form.estimated ? 'Estimated amount' : 'Amount'} hint={amountHelp}>
          <AmountInput
            text={form.amountText}
            onTextChange={(amountText) => {
              change({ amountText });
            }}
            decimals={currencyDecimals(form.currency)}
          />
        </Field>
        <Field label="Currency">
          <CurrencyInput
            value={form.currency}
            codes={currencies}
            onValueChange={(currency) => {
              // Fewer decimals in the new currency drop the digits it cannot hold.
              change({
                currency,
                amountText: filterAmountTyping(
                  form.amountText,
                  format,
                  currencyDecimals(currency),
                  false,
                ),
              });
            }}
          />
        </Field>
      </div>
      <Field
        label={recurring ? 'Starts on' : 'When'}
        hint={
          recurring
            ? 'When this first charges. Already paying for it? Enter the next upcoming charge, or when it actually began if you want past months to count it too.'
            : undefined
        }
      >
        <DateInput
          value={form.startsOn}
          onValueChange={(startsOn) => {
            change({ startsOn });
          }}
        />
      </Field>
      <CheckboxField
        label="Amount is estimated"
        hint="Show as a rough figure (~). Useful when you don't know the exact amount yet."
        checked={form.estimated}
        onCheckedChange={(estimated) => {
          change({ estimated });
        }}
      />
    </DialogShell>
  );
}
