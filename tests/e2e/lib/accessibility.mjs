// The accessibility check of the flows: axe-core (from the interface's own packages) over the
// page as it is shown, every screen and open dialog that a flow takes a picture of, in both
// themes. A serious or critical violation fails the flow, naming the rule and the elements;
// everything axe found is also written beside the screenshots for review.
import assert from "node:assert/strict";
import { writeFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { join } from "node:path";
import { ARTIFACTS } from "./browser.mjs";

const require = createRequire(
  new URL("../../../frontend/package.json", import.meta.url),
);
const { AxeBuilder } = require("@axe-core/playwright");

const FAILING = new Set(["serious", "critical"]);

/** Runs axe over the page; `name` names the report (`axe-<name>.json` in the artifacts). */
export async function checkAccessibility(page, name) {
  const results = await new AxeBuilder({ page })
    .withTags(["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"])
    .analyze();
  await writeFile(
    join(ARTIFACTS, `axe-${name}.json`),
    JSON.stringify(results.violations, null, 2),
  );
  const failing = results.violations.filter((v) => FAILING.has(v.impact));
  assert.deepEqual(
    failing.map(
      (v) =>
        `${v.impact} ${v.id}: ${v.help} — ${v.nodes
          .slice(0, 5)
          .map((n) => n.target.join(" "))
          .join(", ")}`,
    ),
    [],
    `accessibility of ${name}`,
  );
}
