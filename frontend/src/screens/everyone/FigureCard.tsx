import type { ReactNode } from 'react';

interface Props {
  title: string;
  /** In the positive colour, as money coming in. */
  positive?: boolean;
  children: ReactNode;
}

/** One combined figure under its title; the card is named by the title. */
export function FigureCard({ title, positive = false, children }: Props) {
  return (
    <section className="card summary-card" aria-label={title}>
      <h2 className="summary-card__caption">{title}</h2>
      <p className={`summary-card__figure amount${positive ? ' positive' : ''}`}>{children}</p>
    </section>
  );
}
