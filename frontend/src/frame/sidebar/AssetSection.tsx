import { useQuery } from '@tanstack/react-query';
import { Plus } from 'lucide-react';
import { useMoney } from '../../format/useMoney';
import { assetsQuery, fxRatesQuery } from '../../query/reads';
import { IconButton } from '../../ui/IconButton';
import { AssetIcon } from '../../ui/icons/AssetIcon';
import { frameStore, useFrame } from '../frameStore';
import { HoldingRow } from './HoldingRow';
import { SectionTotal } from './SectionTotal';
import { SidebarSection } from './SidebarSection';
import { sortByName } from './sortByName';
import { convertedLine, totalInBase } from './totals';

interface Props {
  profileId: string;
  base: string;
}

/** The profile's assets with their values and their total in the base currency. */
export function AssetSection({ profileId, base }: Props) {
  const { data: assets = [] } = useQuery(assetsQuery(profileId));
  const { data: rates } = useQuery(fxRatesQuery);
  const openId = useFrame((state) => (state.view.kind === 'asset' ? state.view.id : null));
  const money = useMoney();
  const holdings = assets.map((asset) => ({ amount: asset.value, currency: asset.currency }));

  return (
    <SidebarSection
      title="Assets"
      actions={
        <IconButton
          label="Add asset"
          onClick={() => {
            frameStore.openModal({ kind: 'add_asset' });
          }}
        >
          <Plus size={15} />
        </IconButton>
      }
    >
      <ul className="holdings">
        {sortByName(assets).map((asset) => {
          const converted = convertedLine(
            { amount: asset.value, currency: asset.currency },
            base,
            rates,
          );
          return (
            <HoldingRow
              key={asset.id}
              icon={<AssetIcon name={asset.name} />}
              name={asset.name}
              amount={money(asset.value, asset.currency)}
              converted={converted === null ? null : money(converted, base)}
              current={asset.id === openId}
              onOpen={() => {
                frameStore.setView({ kind: 'asset', id: asset.id });
              }}
            />
          );
        })}
      </ul>
      {assets.length > 0 && <SectionTotal total={totalInBase(holdings, base, rates)} base={base} />}
    </SidebarSection>
  );
}
