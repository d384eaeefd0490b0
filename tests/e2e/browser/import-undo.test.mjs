// After an import: the result dialog proposes the transfer between the new statement's row and
// the savings account's, "Link selected" links it, and "Undo import" in the account's list of
// imports takes the statement back, the linked row ticked so that it goes too while the savings
// row stays as an ordinary row.
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { describe, test } from "node:test";
import {
  accounts,
  both,
  call,
  onboard,
  openApp,
  waitForCrumbs,
} from "../lib/app.mjs";
import { session } from "../lib/session.mjs";

// An OFX statement of three entries, each with its bank id.
function statement() {
  const entry = (date, amount, name, memo, id) =>
    `<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>${date}\n<TRNAMT>${amount}\n<FITID>${id}\n<NAME>${name}\n<MEMO>${memo}\n</STMTTRN>\n`;
  return (
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<STMTRS>\n" +
    "<CURDEF>USD\n<BANKACCTFROM>\n<ACCTID>4410\n</BANKACCTFROM>\n<BANKTRANLIST>\n" +
    entry("20250204", "-250.00", "ONLINE TRANSFER", "To savings", "T1") +
    entry("20250205", "-4.80", "CORNER CAFE", "Coffee", "T2") +
    entry("20250206", "1850.00", "NORTHWIND", "Salary", "T3") +
    "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>1595.20\n<DTASOF>20250228\n</LEDGERBAL>\n" +
    "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n"
  );
}

describe("import undo", () => {
  const run = session({
    seed: async (backend) => {
      const { profile } = await onboard(backend, {
        profile: { name: "Household", color: "#7a8aa8", base_currency: "usd" },
        account: {
          name: "Checking",
          type: "checking",
          currency: "usd",
          starting_balance: 0,
        },
      });
      const savings = await call(backend, "Accounts", "Create", [
        {
          profile_id: profile.id,
          name: "Savings",
          type: "savings",
          currency: "usd",
          starting_balance: 0,
        },
      ]);
      await call(backend, "Transactions", "Create", [
        {
          profile_id: profile.id,
          account_id: savings.id,
          date: "2025-02-05",
          amount: 250,
          description: "From checking",
          category_id: null,
          party: null,
        },
      ]);
      const folder = join(backend.home, "statements");
      await mkdir(folder, { recursive: true });
      await writeFile(join(folder, "february.ofx"), statement());
      return { folder };
    },
  });

  test("links the proposed transfer, then undoes the import", async (t) => {
    const page = await openApp(t, run);
    await accounts(page)
      .getByRole("button", { name: /^Checking / })
      .click();
    await waitForCrumbs(page, ["Household", "Checking"]);
    await page.getByRole("button", { name: "Import statement" }).click();
    const files = page.getByRole("dialog", { name: "Choose a statement file" });
    const location = files.getByRole("textbox", {
      name: "Folder",
      exact: true,
    });
    await location.fill(run.seeded.folder);
    await location.press("Enter");
    await files
      .getByRole("listbox", { name: "Folder contents" })
      .getByRole("option")
      .filter({ hasText: "february.ofx" })
      .dblclick();
    await page
      .getByRole("dialog", { name: "Import statement" })
      .getByRole("button", { name: "Import 3 transactions" })
      .click();

    // The result proposes the savings row as the other half, ticked: same amount, a day apart.
    const result = page.getByRole("dialog", { name: "Import finished" });
    await result
      .getByText("Imported 3 transactions.", { exact: true })
      .waitFor();
    const proposal = result.getByRole("checkbox", {
      name: "Link To savings with Savings",
    });
    await proposal.waitFor();
    if (!(await proposal.isChecked()))
      throw new Error("the exact pair is not ticked");
    await result
      .getByText("Same amount, 1 day apart", { exact: true })
      .waitFor();
    await both(page, "dialog-import-transfer-proposal");
    await result.getByRole("button", { name: "Link selected" }).click();
    await page.getByText("Linked 1 transfer.", { exact: true }).waitFor();
    await result.waitFor({ state: "detached" });
    const register = page.getByRole("table", { name: "Transactions" });
    await register
      .getByRole("row")
      .filter({ hasText: "Transfer to Savings" })
      .waitFor();

    // The account lists its import; undoing it lists the linked row as changed since.
    const imports = page.getByRole("region", { name: "Imports" });
    await imports.getByText("february.ofx", { exact: true }).waitFor();
    await imports
      .getByRole("button", { name: "Undo import of february.ofx" })
      .click();
    const undo = page.getByRole("dialog", { name: "Undo import" });
    await undo
      .getByText("2 transactions will be removed from Checking.", {
        exact: true,
      })
      .waitFor();
    const linked = undo.getByRole("checkbox", { name: /To savings/ });
    await linked.check();
    await undo
      .getByText("3 transactions will be removed from Checking.", {
        exact: true,
      })
      .waitFor();
    await both(page, "dialog-undo-import");
    await undo.getByRole("button", { name: "Undo import" }).click();
    await page
      .getByText("Import undone: 3 transactions removed.", { exact: true })
      .waitFor();
    await imports.getByText("Undone", { exact: true }).waitFor();
    await page
      .getByText("No transactions yet. Add one manually, or import a CSV.")
      .waitFor();
    await both(page, "account-imports-undone");

    // The savings row stays, no longer half of a transfer.
    await accounts(page)
      .getByRole("button", { name: /^Savings / })
      .click();
    await waitForCrumbs(page, ["Household", "Savings"]);
    const row = register.getByRole("row").filter({ hasText: "From checking" });
    await row.waitFor();
    if ((await row.textContent()).includes("Transfer")) {
      throw new Error("the savings row is still a transfer leg");
    }
  });
});
