import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { Download } from 'lucide-react';
import { useMemo, useState } from 'react';
import { api } from '../../api/api';
import type { Profile } from '../../api/records';
import { treeOrder } from '../../format/categoryTree';
import { currentMonth } from '../../format/dates';
import { UNCATEGORIZED_ID } from '../../format/uncategorized';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { categoriesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { Field } from '../../ui/fields/Field';
import { SelectInput } from '../../ui/fields/SelectInput';
import { ScreenTitle } from '../ScreenTitle';
import { CategoryFilter } from './CategoryFilter';
import { PERIOD_CHOICES, presetRange, type DateRange, type PeriodPreset } from './periods';
import { RangeCalendar } from './RangeCalendar';
import { reportCsv, reportFileName, savedMessage } from './reportCsv';
import {
  loadFilters,
  rememberedCategories,
  saveFilters,
  selectedIds,
  type ReportFilters,
} from './reportFilters';
import { reportQuery } from './reportQuery';
import { ReportTable } from './ReportTable';
import { reportLines } from './reportTree';

function rangeOf(filters: ReportFilters): DateRange {
  if (filters.preset !== 'custom') return presetRange(filters.preset, currentMonth());
  return filters.custom ?? presetRange('this_month', currentMonth());
}

/** Income and spend per chosen category over a chosen period, exported as CSV. */
export function SpendingByCategory({ profile }: { profile: Profile }) {
  const [filters, setFilters] = useState(() => loadFilters(profile.id));
  const { data: categories } = useQuery(categoriesQuery(profile.id));
  // The rows without a category are one more choice, selected with "all".
  const allIds = useMemo(
    () => [...treeOrder(categories ?? []).map((entry) => entry.category.id), UNCATEGORIZED_ID],
    [categories],
  );
  const selected = useMemo(
    () => selectedIds(filters.categories, allIds),
    [filters.categories, allIds],
  );
  const ids = useMemo(() => allIds.filter((id) => selected.has(id)), [allIds, selected]);
  const range = rangeOf(filters);
  const report = useQuery({
    ...reportQuery(profile.id, range, ids),
    // No call without a category; the last result stays while the next one loads.
    enabled: categories !== undefined && ids.length > 0,
    placeholderData: keepPreviousData,
  });
  const save = useWrite(({ name, text }: { name: string; text: string }) =>
    api.Reports.SaveCsv(name, text),
  );
  const lines = useMemo(
    () => reportLines(categories ?? [], report.data?.rows ?? []),
    [categories, report.data],
  );

  const update = (patch: Partial<ReportFilters>) => {
    const next = { ...filters, ...patch };
    setFilters(next);
    saveFilters(profile.id, next).catch((reason: unknown) => {
      // Only the next visit's filters are lost.
      console.warn('could not remember the report filters', reason);
    });
  };
  const choosePreset = (preset: PeriodPreset) => {
    // The first custom range starts as the period shown, unless that is all time.
    const first = preset === 'custom' && filters.custom === null && filters.preset !== 'all_time';
    update({ preset, custom: first ? range : filters.custom });
  };

  const noneSelected = categories !== undefined && ids.length === 0;
  const data = noneSelected ? undefined : report.data;
  const rows = data?.rows ?? [];
  return (
    <div className="screen">
      <ScreenHeader
        trail={['Reports', 'Spending by Category']}
        actions={
          <button
            type="button"
            className="button button--with-icon"
            disabled={!data || rows.length === 0 || save.isPending}
            onClick={() => {
              if (!data) return;
              save.mutate(
                {
                  name: reportFileName(profile.name, data.start, data.end),
                  text: reportCsv(data),
                },
                {
                  onSuccess: (path) => {
                    const message = savedMessage(path);
                    if (message !== null) showToast('info', message);
                  },
                },
              );
            }}
          >
            <Download size={15} aria-hidden="true" />
            Export CSV
          </button>
        }
      />
      <div className="screen__content">
        <ScreenTitle title="Spending by Category" lead="Income and spend across your categories." />
        <section className="card report-filters" aria-label="Filters">
          <Field label="Period">
            <SelectInput
              value={filters.preset}
              onValueChange={(value) => {
                choosePreset(value as PeriodPreset);
              }}
              options={PERIOD_CHOICES}
            />
          </Field>
          {filters.preset === 'custom' && (
            <Field label="Dates">
              <RangeCalendar
                value={range}
                onChange={(custom) => {
                  update({ custom });
                }}
              />
            </Field>
          )}
          <Field label="Categories">
            <CategoryFilter
              categories={categories ?? []}
              selected={selected}
              onChange={(next) => {
                update({ categories: rememberedCategories(next, allIds) });
              }}
            />
          </Field>
        </section>
        <section className="card report-card" aria-label="Report">
          {noneSelected ? (
            <p className="muted">Select at least one category to see the report.</p>
          ) : !data ? (
            <p className="muted">Loading…</p>
          ) : rows.length === 0 ? (
            <p className="muted">No transactions for the selected categories and period.</p>
          ) : (
            <ReportTable report={data} lines={lines} />
          )}
        </section>
      </div>
    </div>
  );
}
