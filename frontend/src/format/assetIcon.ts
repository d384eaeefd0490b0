export type AssetIcon = 'house' | 'car' | 'generic';

const HOUSE_WORDS = ['apartment', 'house', 'home', 'flat'];
const CAR_WORDS = ['car', 'garage', 'vehicle', 'mondeo'];

/** Picked from the asset's name; house words win over car words ("Carport House" is a house). */
export function assetIcon(name: string): AssetIcon {
  const lower = name.toLowerCase();
  if (HOUSE_WORDS.some((word) => lower.includes(word))) return 'house';
  if (CAR_WORDS.some((word) => lower.includes(word))) return 'car';
  return 'generic';
}
