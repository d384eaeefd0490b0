import { useQuery } from '@tanstack/react-query';
import { convert } from '../../format/rates';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { LoadingScreen } from '../../frame/LoadingScreen';
import { ScreenHeader } from '../../frame/ScreenHeader';
import { useActiveProfileId, useBaseCurrency } from '../../frame/useActiveProfile';
import { assetsQuery, fxRatesQuery } from '../../query/reads';

/** One asset: its current value, in the base currency too, and a way to update it. */
export function AssetScreen({ assetId }: { assetId: string }) {
  const profileId = useActiveProfileId();
  const base = useBaseCurrency();
  const assets = useQuery(assetsQuery(profileId));
  const { data: rates } = useQuery(fxRatesQuery);
  const asset = assets.data?.find((a) => a.id === assetId);
  const money = useMoney();
  const inBase =
    asset && asset.currency !== base ? convert(asset.value, asset.currency, base, rates) : null;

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
      {asset ? (
        <div className="screen__content">
          <section className="card summary-card">
            <span className="badge">Asset · {asset.currency.toUpperCase()}</span>
            <p className="summary-card__figure amount">{money(asset.value, asset.currency)}</p>
            {inBase !== null && <p className="muted amount">≈ {money(inBase, base)}</p>}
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
      ) : assets.isPending ? (
        <LoadingScreen />
      ) : null}
    </div>
  );
}
