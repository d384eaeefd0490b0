// Debian's Chromium driven by playwright-core from the interface's own packages. No browser is
// ever downloaded; each launch gets a fresh, temporary profile.
import { mkdir } from "node:fs/promises";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const require = createRequire(
  new URL("../../../frontend/package.json", import.meta.url),
);
const { chromium } = require("playwright-core");

export const ARTIFACTS = fileURLToPath(
  new URL("../artifacts/", import.meta.url),
);

const FLAGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export async function launchBrowser() {
  await mkdir(ARTIFACTS, { recursive: true });
  return chromium.launch({
    executablePath: process.env.FERNBOOK_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: FLAGS,
  });
}

/**
 * Records every event the page's own event stream delivers (and the stream's opening, as
 * "open") in `window.__received`, without changing what the page sees.
 */
export function recordPageEvents(page) {
  return page.addInitScript(() => {
    const received = [];
    window.__received = received;
    const add = EventSource.prototype.addEventListener;
    EventSource.prototype.addEventListener = function (
      name,
      listener,
      options,
    ) {
      add.call(
        this,
        name,
        (event) => received.push({ name, data: event.data }),
        options,
      );
      return add.call(this, name, listener, options);
    };
    const Native = EventSource;
    window.EventSource = class extends Native {
      constructor(...args) {
        super(...args);
        add.call(this, "open", () =>
          received.push({ name: "open", data: null }),
        );
      }
    };
  });
}

/** Resolves with the events of `name` the page has received, once there is one. */
export async function waitForPageEvent(page, name, timeout = 15_000) {
  const handle = await page.waitForFunction(
    (wanted) => {
      const hits = (window.__received ?? []).filter((e) => e.name === wanted);
      return hits.length > 0 ? hits : null;
    },
    name,
    { timeout },
  );
  return handle.jsonValue();
}
