import { queryOptions, useQuery } from '@tanstack/react-query';
import { api } from '../../api/api';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { queryKeys } from '../../query/keys';

function assetViewQuery(assetId: string) {
  return queryOptions({
    queryKey: queryKeys.assetView(assetId),
    queryFn: () => api.AssetView.View(assetId),
  });
}

/** One asset: its current value, in the base currency too, and a way to update it. */
export function AssetScreen({ assetId }: { assetId: string }) {
  const view = useQuery(assetViewQuery(assetId));
  const money = useMoney();
  const asset = view.data?.asset;
  const foreign =
    view.data && asset && asset.currency !== view.data.base_currency && view.data.has_rate;

  return (
    <div className="screen">
      <ScreenHeader
        trail={[asset?.name ?? '…']}
        actions={
          asset && (
            <button
              type="button"
              className="button"
              onClick={() => {
                frameStore.openModal({ kind: 'edit_asset', asset });
              }}
            >
              Edit asset
            </button>
          )
        }
      />
      {view.data && asset ? (
        <div className="screen__content">
          <section className="card summary-card">
            <span className="badge">Asset · {asset.currency.toUpperCase()}</span>
            <p className="summary-card__figure amount">{money(asset.value, asset.currency)}</p>
            {foreign && (
              <p className="muted amount">
                ≈ {money(view.data.value_in_base, view.data.base_currency)}
              </p>
            )}
            <p className="summary-card__caption">Current value</p>
            <div>
              <button
                type="button"
                className="button"
                onClick={() => {
                  frameStore.openModal({ kind: 'edit_asset', asset, focusValue: true });
                }}
              >
                Update value
              </button>
            </div>
          </section>
        </div>
      ) : (
        <LoadingScreen />
      )}
    </div>
  );
}
