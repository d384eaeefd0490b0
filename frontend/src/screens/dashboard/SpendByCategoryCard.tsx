import { lazy, Suspense } from 'react';
import type { CategoryAmount } from '../../api/records';
import { percent } from '../../format/text';
import { useMoney } from '../../format/useMoney';

// Charts load after the page's first screen.
const CategoryRing = lazy(() =>
  import('./CategoryRing').then((m) => ({ default: m.CategoryRing })),
);

interface Props {
  title: string;
  categories: readonly CategoryAmount[];
  currency: string;
  onOpen: (category: CategoryAmount) => void;
}

/** The month's spending per top-level category: a ring, and a list that opens each one. */
export function SpendByCategoryCard({ title, categories, currency, onOpen }: Props) {
  const money = useMoney();
  const total = categories.reduce((sum, c) => sum + c.amount, 0);
  return (
    <section className="card dashboard-card" aria-label={title}>
      <h2 className="card__title">{title}</h2>
      {categories.length === 0 ? (
        <p className="muted">No spending recorded this month yet.</p>
      ) : (
        <div className="spend-by-category">
          <div className="ring">
            <Suspense fallback={null}>
              <CategoryRing categories={categories} currency={currency} />
            </Suspense>
            <div className="ring__centre">
              <strong className="amount">{money(total, currency)}</strong>
              <span className="muted">Total spend</span>
            </div>
          </div>
          <ul className="category-list">
            {categories.map((c) => {
              const share = total > 0 ? (c.amount / total) * 100 : 0;
              return (
                <li key={c.category_id}>
                  <button
                    type="button"
                    className="category-list__entry"
                    onClick={() => {
                      onOpen(c);
                    }}
                  >
                    <span
                      className="color-dot"
                      style={{ background: c.color }}
                      aria-hidden="true"
                    />
                    <span className="category-list__name" title={c.name}>
                      {c.name}
                    </span>
                    <span className="share-bar" aria-hidden="true">
                      <span style={{ width: `${share}%`, background: c.color }} />
                    </span>
                    <span className="amount">{money(c.amount, currency)}</span>
                    <span className="muted category-list__share">{percent(share)}</span>
                  </button>
                </li>
              );
            })}
          </ul>
        </div>
      )}
    </section>
  );
}
