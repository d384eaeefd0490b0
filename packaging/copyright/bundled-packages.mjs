// The npm packages the interface's bundle is built from: the production dependencies of
// frontend/package.json and theirs, found in package-lock.json the way Node resolves them (the
// nearest node_modules folder up the tree), which leaves out the dev-only ones; packages of
// type declarations alone are left out too, as nothing of them reaches the bundle.
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const RUNTIME_FILE = /\.(?:js|mjs|cjs|css|woff2?|ttf|otf)$/;

/** The lock's path of `name` as seen from the package at lock path `from` ('' is the root). */
function resolve(packages, from, name) {
  let base = from;
  for (;;) {
    const candidate = `${base ? `${base}/` : ''}node_modules/${name}`;
    if (packages[candidate]) return candidate;
    if (!base) return null;
    const parent = base.lastIndexOf('/node_modules/');
    base = parent < 0 ? '' : base.slice(0, parent);
  }
}

/** Whether a package folder holds any file that can end up in the bundle. */
function hasRuntimeFiles(folder) {
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    if (entry.name === 'node_modules') continue;
    const path = join(folder, entry.name);
    if (entry.isDirectory() ? hasRuntimeFiles(path) : RUNTIME_FILE.test(entry.name)) return true;
  }
  return false;
}

/**
 * Returns [{ path, name, version, license, folder }] sorted by lock path, where `path` is the
 * lock's path ("node_modules/a/node_modules/b") and `folder` the installed folder under
 * `frontendDir`, or null when the packages are not installed (then type-only packages cannot be
 * told apart and are kept).
 */
export function bundledPackages(lock, frontendDir) {
  const packages = lock.packages ?? {};
  const root = packages[''] ?? {};
  const found = new Map();
  const pending = Object.keys(root.dependencies ?? {}).map((name) => ['', name]);
  while (pending.length > 0) {
    const [from, name] = pending.shift();
    const path = resolve(packages, from, name);
    if (path === null)
      throw new Error(`${name} (needed by ${from || 'the interface'}) is not in the lock file`);
    if (found.has(path)) continue;
    const entry = packages[path];
    found.set(path, entry);
    for (const dependency of Object.keys({
      ...entry.dependencies,
      ...entry.optionalDependencies,
    })) {
      // An optional dependency for another platform is listed but never installed.
      if (entry.optionalDependencies?.[dependency] && !resolve(packages, path, dependency))
        continue;
      pending.push([path, dependency]);
    }
  }
  const result = [];
  for (const [path, entry] of found) {
    const installed = join(frontendDir, path);
    const folder = existsSync(installed) ? installed : null;
    if (folder !== null && !hasRuntimeFiles(folder)) continue;
    result.push({
      path,
      name: entry.name ?? path.slice(path.lastIndexOf('node_modules/') + 'node_modules/'.length),
      version: entry.version,
      license: entry.license ?? null,
      folder,
    });
  }
  return result.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
}
