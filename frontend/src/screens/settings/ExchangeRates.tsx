import { useQuery } from '@tanstack/react-query';
import { RefreshCw } from 'lucide-react';
import { api } from '../../api/api';
import { formatPatternDate, today } from '../../format/dates';
import { fxRatesQuery, settingsQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { RateRow } from './RateRow';
import { convertibleCodes, staleDays } from './rateLines';
import { SettingsSection } from './SettingsSection';
import { fxStatusQuery } from './settingsReads';
import { countOf } from '../../format/plural';

/** What each currency in use is worth in the base currency, and how fresh that is. */
export function ExchangeRates() {
  const { data: settings } = useQuery(settingsQuery);
  const { data: rates } = useQuery(fxRatesQuery);
  const { data: status } = useQuery(fxStatusQuery);
  const refresh = useWrite(() => api.Fx.Refresh());
  const base = settings?.base_currency || 'usd';
  const BASE = base.toUpperCase();
  const date = status?.date ? formatPatternDate(status.date, settings?.date_format) : '';
  // A date in the pattern that ends with a point closes the sentence itself.
  const updated = date && ` Updated ${date}${date.endsWith('.') ? '' : '.'}`;
  const codes = status ? convertibleCodes(status) : [];
  const missing = status?.missing ?? [];
  const stale = status?.date ? staleDays(status.date, today()) : null;

  return (
    <SettingsSection title="Exchange rates" lead={`Daily rates against ${BASE}.${updated}`}>
      <div className="settings-row">
        <button
          type="button"
          className="button button--with-icon"
          disabled={refresh.isPending}
          onClick={() => {
            refresh.mutate(undefined);
          }}
        >
          <RefreshCw
            size={14}
            aria-hidden="true"
            className={refresh.isPending ? 'spinner' : undefined}
          />
          Refresh
        </button>
      </div>
      {status && codes.length === 0 && missing.length === 0 && (
        <p className="muted">
          All your accounts and assets are in {BASE}. Rates show here when you add another currency.
        </p>
      )}
      {codes.length > 0 && (
        <ul className="rate-list" aria-label="Exchange rates">
          {codes.map((code) => (
            <RateRow key={`${code}:${base}`} code={code} base={base} value={rates?.[code]} />
          ))}
        </ul>
      )}
      {missing.map((code) => (
        <p key={code} className="negative">
          {code.toUpperCase()}: no exchange rate. It is left out of totals.
        </p>
      ))}
      {stale !== null && (
        <p className="muted">
          Rates are {countOf(stale, 'day')} old. Fernbook updates them by itself whenever it can
          reach the exchange-rate service.
        </p>
      )}
    </SettingsSection>
  );
}
