import { parseAmount } from '../../format/amountInput';
import { FIAT_CODES } from '../../format/currencies';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { AmountInput } from '../../ui/fields/AmountInput';
import { CurrencyInput } from '../../ui/fields/CurrencyInput';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { TextInput } from '../../ui/fields/TextInput';
import { AccountTypeIcon } from '../../ui/icons/AccountTypeIcon';
import { FIRST_ACCOUNT_TYPES, type OnboardingForm } from './onboardingForm';
import { StepCard } from './StepCard';

interface Props {
  form: OnboardingForm;
  onChange: (patch: Partial<OnboardingForm>) => void;
  busy: boolean;
  onBack: () => void;
  onCreate: (startingBalance: number) => void;
}

const TYPE_OPTIONS = FIRST_ACCOUNT_TYPES.map((type) => ({
  ...type,
  icon: <AccountTypeIcon type={type.value} />,
}));

export function AccountStep({ form, onChange, busy, onBack, onCreate }: Props) {
  const { numberFormat } = useDisplayFormats();
  const balance = parseAmount(form.balanceText, numberFormat, 2);
  const ready = form.accountName.trim() !== '' && balance !== null && !busy;
  return (
    <StepCard
      title="Add your first account"
      step="Step 2 of 2"
      onSubmit={() => {
        if (ready) onCreate(balance);
      }}
      actions={
        <>
          <button type="button" className="button" onClick={onBack} disabled={busy}>
            Back
          </button>
          <button type="submit" className="button button--primary" disabled={!ready}>
            {busy ? 'Creating…' : 'Create profile'}
          </button>
        </>
      }
    >
      <Field label="Account name">
        <TextInput
          value={form.accountName}
          onValueChange={(accountName) => {
            onChange({ accountName });
          }}
          autoFocus
        />
      </Field>
      <div className="field-row">
        <Field label="Type">
          <SelectInput
            value={form.accountType}
            options={TYPE_OPTIONS}
            onValueChange={(accountType) => {
              onChange({ accountType });
            }}
          />
        </Field>
        <Field label="Currency">
          {/* The same list as the account dialog's: any account type offered here is fiat. */}
          <CurrencyInput
            value={form.accountCurrency ?? form.baseCurrency}
            codes={FIAT_CODES}
            onValueChange={(accountCurrency) => {
              onChange({ accountCurrency });
            }}
          />
        </Field>
      </div>
      <Field label="Starting balance">
        <AmountInput
          text={form.balanceText}
          onTextChange={(balanceText) => {
            onChange({ balanceText });
          }}
          decimals={2}
          allowNegative
        />
      </Field>
    </StepCard>
  );
}
