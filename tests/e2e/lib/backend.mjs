// Starts the real fernbook binary in browser mode on a throw-away home folder and database, and
// stops it the way a user would (SIGTERM), failing when it does not exit cleanly. A program that
// started itself again (after its data folder moved) is followed: stop() ends the newest one.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const TOKEN = "e2e-token-5b3f0c1d9a7e4b2c8d6f";

const START_TIMEOUT_MS = 60_000;
const STOP_TIMEOUT_MS = 20_000;

/** The environment of a run that touches nothing of the user's and no network. */
/** `extra` values of null remove the variable (FERNBOOK_DB: null uses the default data folder). */
export function isolatedEnv(home, extra = {}) {
  const env = {
    ...process.env,
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_STATE_HOME: join(home, ".local/state"),
    FERNBOOK_DB: join(home, "data/fernbook.db"),
    FERNBOOK_TOKEN: TOKEN,
    // Nothing listens on the discard port: rate and update requests fail at once.
    FERNBOOK_API: "http://127.0.0.1:9",
    ...extra,
  };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  delete env.FERNBOOK_PROFILE;
  for (const [name, value] of Object.entries(extra))
    if (value === null) delete env[name];
  return env;
}

function running(pid) {
  try {
    // A process that has ended but is not yet reaped counts as ended.
    return !readFileSync(`/proc/${pid}/stat`, "utf8")
      .split(") ")[1]
      ?.startsWith("Z");
  } catch {
    return false;
  }
}

export async function startBackend(binary, { env = {} } = {}) {
  const home = await mkdtemp(join(tmpdir(), "fernbook-e2e-"));
  const child = spawn(binary, ["--serve", "--port", "0"], {
    env: isolatedEnv(home, env),
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stdout = "";
  let stderr = "";
  child.stderr.on("data", (chunk) => {
    stderr += chunk;
  });
  // The newest program started by a relaunch; it writes to the same pipes.
  const relaunched = () => {
    const all = [...stderr.matchAll(/relaunch: started process (\d+)/g)];
    return all.length > 0 ? Number(all[all.length - 1][1]) : null;
  };
  const exited = new Promise((resolve) => {
    child.on("exit", (code, signal) => resolve({ code, signal }));
  });

  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(
      () =>
        reject(
          new Error(
            `no address printed within ${START_TIMEOUT_MS} ms\n${stderr}`,
          ),
        ),
      START_TIMEOUT_MS,
    );
    child.stdout.on("data", (chunk) => {
      stdout += chunk;
      const match = /Fernbook is running at (\S+)/.exec(stdout);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
    void exited.then(({ code, signal }) => {
      clearTimeout(timer);
      reject(
        new Error(
          `fernbook ended before serving (code ${code}, signal ${signal})\n${stderr}`,
        ),
      );
    });
  });
  const origin = new URL(url).origin;

  return {
    url,
    origin,
    home,
    /** The process that serves now (the newest after a restart). */
    pid: () => relaunched() ?? child.pid,
    log: () => stderr,
    /** Resolves with {code, signal} when the first program ends. */
    exited,
    /** Calls a bound operation as the page does; returns the HTTP status and the parsed body. */
    async call(service, method, args = []) {
      const response = await fetch(`${origin}/api/call/${service}/${method}`, {
        method: "POST",
        headers: {
          Authorization: `Bearer ${TOKEN}`,
          "Content-Type": "application/json",
        },
        body: JSON.stringify(args),
      });
      return { status: response.status, body: await response.json() };
    },
    /** Ends the process with SIGTERM; rejects unless it exits with status 0 in time. */
    async stop() {
      const newest = relaunched();
      if (newest !== null) {
        // Not our child: its exit status cannot be read, only that it ends.
        process.kill(newest, "SIGTERM");
        const deadline = Date.now() + STOP_TIMEOUT_MS;
        while (running(newest) && Date.now() < deadline) {
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        if (running(newest)) {
          process.kill(newest, "SIGKILL");
          throw new Error(
            `relaunched fernbook did not stop within ${STOP_TIMEOUT_MS} ms\n${stderr}`,
          );
        }
      }
      child.kill("SIGTERM");
      let timer;
      const timeout = new Promise((resolve) => {
        timer = setTimeout(resolve, STOP_TIMEOUT_MS, null);
      });
      // Cleared, or the pending timer would hold the test process open for its full length.
      const result = await Promise.race([exited, timeout]).finally(() =>
        clearTimeout(timer),
      );
      await rm(home, { recursive: true, force: true });
      if (result === null) {
        child.kill("SIGKILL");
        throw new Error(
          `fernbook did not stop within ${STOP_TIMEOUT_MS} ms\n${stderr}`,
        );
      }
      if (result.code !== 0) {
        throw new Error(
          `fernbook exited with ${result.code ?? result.signal}\n${stderr}`,
        );
      }
    },
  };
}
