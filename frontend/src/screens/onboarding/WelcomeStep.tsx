import { Landmark, UserRound } from 'lucide-react';
import { StepCard } from './StepCard';

export function WelcomeStep({ onNext }: { onNext: () => void }) {
  return (
    <StepCard
      title="Welcome to Fernbook"
      onSubmit={onNext}
      actions={
        <button type="submit" className="button button--primary onboarding__wide" autoFocus>
          Get started
        </button>
      }
    >
      <p className="onboarding__lead">
        Keep track of your accounts, spending and budgets in one place, on your own computer.
      </p>
      <ul className="onboarding__hints">
        <li>
          <UserRound size={18} aria-hidden="true" />
          <div>
            <p className="onboarding__hint-title">Create your profile</p>
            <p className="onboarding__hint-text">Pick a display name, base currency, and color.</p>
          </div>
        </li>
        <li>
          <Landmark size={18} aria-hidden="true" />
          <div>
            <p className="onboarding__hint-title">Add your first account</p>
            <p className="onboarding__hint-text">Choose a type, currency, and starting balance.</p>
          </div>
        </li>
      </ul>
    </StepCard>
  );
}
