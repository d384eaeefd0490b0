import type { ReactNode } from 'react';

/** Where a screen's figures go once they are built: says what will be shown here. */
export function ScreenPlaceholder({ children }: { children: ReactNode }) {
  return (
    <section className="card screen-placeholder">
      <p>{children}</p>
    </section>
  );
}
