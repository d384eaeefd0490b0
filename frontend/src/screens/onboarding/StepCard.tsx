import { useEffect, useId, type ReactNode } from 'react';
import { reportFirstScreen } from '../../shell/firstScreen';

interface Props {
  title: string;
  step?: string;
  children: ReactNode;
  /** The buttons at the bottom. */
  actions: ReactNode;
  onSubmit?: () => void;
}

/** One step of the onboarding: a centred card whose form submits with Enter. */
export function StepCard({ title, step, children, actions, onSubmit }: Props) {
  const titleId = useId();
  useEffect(reportFirstScreen, []);
  return (
    <form
      className="card onboarding__card"
      aria-labelledby={titleId}
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        onSubmit?.();
      }}
    >
      <header className="onboarding__header">
        {step && <p className="onboarding__step">{step}</p>}
        <h1 id={titleId} className="onboarding__title">
          {title}
        </h1>
      </header>
      <div className="onboarding__body">{children}</div>
      <footer className="onboarding__actions">{actions}</footer>
    </form>
  );
}
