import { useState } from 'react';
import { api } from '../../api/api';
import { useWrite } from '../../query/useWrite';
import { AccountStep } from './AccountStep';
import { INITIAL_FORM, type OnboardingForm } from './onboardingForm';
import { ProfileStep } from './ProfileStep';
import { WelcomeStep } from './WelcomeStep';
import './onboarding.css';

type Step = 'welcome' | 'profile' | 'account';

/**
 * The first start: a welcome, the profile, and the first account. Everything is created in
 * one call at the end; the new profile's frame follows when the start-up record is read again.
 */
export function Onboarding() {
  const [step, setStep] = useState<Step>('welcome');
  const [form, setForm] = useState<OnboardingForm>(INITIAL_FORM);
  const complete = useWrite(api.Onboarding.Complete);
  const change = (patch: Partial<OnboardingForm>) => {
    setForm((current) => ({ ...current, ...patch }));
  };

  function create(startingBalance: number) {
    complete.mutate({
      profile: {
        name: form.profileName.trim(),
        color: form.color,
        base_currency: form.baseCurrency,
      },
      account: {
        name: form.accountName.trim(),
        type: form.accountType,
        currency: form.accountCurrency ?? form.baseCurrency,
        starting_balance: startingBalance,
      },
    });
  }

  return (
    <main className="onboarding">
      {step === 'welcome' && (
        <WelcomeStep
          onNext={() => {
            setStep('profile');
          }}
        />
      )}
      {step === 'profile' && (
        <ProfileStep
          form={form}
          onChange={change}
          onBack={() => {
            setStep('welcome');
          }}
          onNext={() => {
            setStep('account');
          }}
        />
      )}
      {step === 'account' && (
        <AccountStep
          form={form}
          onChange={change}
          busy={complete.isPending}
          onBack={() => {
            setStep('profile');
          }}
          onCreate={create}
        />
      )}
    </main>
  );
}
