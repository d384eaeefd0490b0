// A year of made-up household history through the backend's own operations: each month a
// salary, the rent, groceries and a dinner out, in the profile's accounts.
import { call } from "./app.mjs";

function monthsBack(count, now = new Date()) {
  const months = [];
  for (let i = 0; i < count; i += 1) {
    const d = new Date(now.getFullYear(), now.getMonth() - i, 1);
    months.push(
      `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}`,
    );
  }
  return months;
}

/** Creates the categories and twelve months of lines; returns the categories by name. */
export async function seedYear(backend, { profileId, accountId }) {
  const category = async (name, color) =>
    call(backend, "Categories", "Create", [
      { profile_id: profileId, name, color },
    ]);
  const categories = {
    Rent: await category("Rent", "#7c6fd8"),
    Groceries: await category("Groceries", "#3f9d6b"),
    "Eating out": await category("Eating out", "#d9822b"),
    Salary: await category("Salary", "#3f6fd8"),
  };
  const lines = [
    ["01", 3200, "Salary", "Monthly pay", "Acme Ltd"],
    ["03", -1150, "Rent", "Rent", "Landlord"],
    ["06", -212.4, "Groceries", "Weekly shop", "Market"],
    ["09", -68.5, "Eating out", "Dinner", "Trattoria"],
  ];
  for (const [index, month] of monthsBack(12).entries()) {
    for (const [day, amount, name, description, party] of lines) {
      await call(backend, "Transactions", "Create", [
        {
          profile_id: profileId,
          account_id: accountId,
          date: `${month}-${day}`,
          // A little movement from month to month, so the charts have a shape.
          amount: amount < 0 ? amount - index * 7 : amount,
          description,
          category_id: categories[name].id,
          party,
        },
      ]);
    }
  }
  return categories;
}
