import { Car, Gem, House, type LucideIcon } from 'lucide-react';
import { assetIcon, type AssetIcon as IconName } from '../../format/assetIcon';

const ICONS: Record<IconName, LucideIcon> = { house: House, car: Car, generic: Gem };

/** Chosen from the asset's name: a house, a car, or a generic valuable. */
export function AssetIcon({ name, size = 16 }: { name: string; size?: number }) {
  const Icon = ICONS[assetIcon(name)];
  return <Icon size={size} aria-hidden="true" className="type-icon" />;
}
