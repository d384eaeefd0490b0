// A stand-in for the vendor's web service on loopback. The rate request is held until the test
// releases it, so the answer (and the event that follows it) comes when the page is listening.
// The latest release is the one the test last set; null answers 503.
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';

const SEED = new URL('../../../src/fxsync/seed/seed.json', import.meta.url);

/** `adjust(document)` may change the shipped rate document before it is served. */
export async function startVendorStandIn({ adjust, latestRelease = null } = {}) {
  const seed = await readFile(SEED, 'utf8');
  const rates = adjust ? JSON.stringify(adjust(JSON.parse(seed))) : seed;
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  let rateRequests = 0;
  let latest = latestRelease;
  const server = createServer((request, response) => {
    if (request.url === '/api/releases/latest') {
      if (latest === null) response.writeHead(503).end();
      else {
        response
          .writeHead(200, { 'Content-Type': 'application/json' })
          .end(JSON.stringify({ version: latest }));
      }
      return;
    }
    if (request.url !== '/api/rates') {
      response.writeHead(404).end();
      return;
    }
    rateRequests += 1;
    void released.then(() => {
      response.writeHead(200, { 'Content-Type': 'application/json' }).end(rates);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    baseUrl: `http://127.0.0.1:${server.address().port}`,
    rateRequests: () => rateRequests,
    setLatestRelease: (version) => {
      latest = version;
    },
    release,
    close: () =>
      new Promise((resolve) => {
        release();
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}
