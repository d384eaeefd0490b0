import { ONBOARDING_COLORS } from '../../format/colors';
import { ONBOARDING_CURRENCIES } from '../../format/currencies';
import { initials } from '../../format/text';
import { ColorPalette } from '../../ui/fields/ColorPalette';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { TextInput } from '../../ui/fields/TextInput';
import { ProfileTile } from '../../ui/ProfileTile';
import type { OnboardingForm } from './onboardingForm';
import { StepCard } from './StepCard';

interface Props {
  form: OnboardingForm;
  onChange: (patch: Partial<OnboardingForm>) => void;
  onBack: () => void;
  onNext: () => void;
}

const CURRENCY_OPTIONS = ONBOARDING_CURRENCIES.map((code) => ({
  value: code,
  label: code.toUpperCase(),
}));

export function ProfileStep({ form, onChange, onBack, onNext }: Props) {
  const blank = form.profileName.trim() === '';
  return (
    <StepCard
      title="Set up your profile"
      step="Step 1 of 2"
      onSubmit={() => {
        if (!blank) onNext();
      }}
      actions={
        <>
          <button type="button" className="button" onClick={onBack}>
            Back
          </button>
          <button type="submit" className="button button--primary" disabled={blank}>
            Continue
          </button>
        </>
      }
    >
      <div className="onboarding__preview">
        <ProfileTile initials={initials(form.profileName)} color={form.color} size="large" />
        <span className="onboarding__preview-name">
          {form.profileName.trim() || 'Your profile'}
        </span>
      </div>
      <Field label="Display name">
        <TextInput
          value={form.profileName}
          onValueChange={(profileName) => {
            onChange({ profileName });
          }}
          autoFocus
        />
      </Field>
      <Field label="Base currency">
        <SelectInput
          value={form.baseCurrency}
          options={CURRENCY_OPTIONS}
          onValueChange={(baseCurrency) => {
            onChange({ baseCurrency });
          }}
        />
      </Field>
      <Field label="Color" group>
        <ColorPalette
          colors={ONBOARDING_COLORS}
          value={form.color}
          onValueChange={(color) => {
            onChange({ color });
          }}
        />
      </Field>
    </StepCard>
  );
}
