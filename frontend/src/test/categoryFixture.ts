import type { Category } from '../api/records';

export function category(id: string, name: string, parent: string | null = null): Category {
  return { id, profile_id: 'ws', parent_id: parent, name, color: '#000', system_other: false };
}

/** Inserted out of order, with case differences, a deep level and a dangling parent. */
export const CATEGORY_TREE: Category[] = [
  category('c_trans', 'transport'),
  category('c_food', 'Food'),
  category('c_rest', 'Restaurants', 'c_food'),
  category('c_groc', 'groceries', 'c_food'),
  category('c_bakery', 'Bakery', 'c_groc'),
  category('c_market', 'Market', 'c_groc'),
  category('c_fuel', 'Fuel', 'c_trans'),
  category('c_bills', 'Bills'),
  category('c_orphan', 'Lost', 'c_gone'),
];
