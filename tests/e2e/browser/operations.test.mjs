// The interface's table of bound operations against the running backend: every operation the
// page can call exists, under that name, with that many arguments, and every operation the
// backend offers is in the table.
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { startBackend } from '../lib/backend.mjs';

const binary = process.env.FERNBOOK_BINARY;
const root = fileURLToPath(new URL('../../../', import.meta.url));
const require = createRequire(join(root, 'frontend/package.json'));
const ts = require('typescript');

/** Service → method → number of arguments, as the interface's table declares them. */
async function declaredOperations() {
  const path = join(root, 'frontend/src/api/operations.ts');
  const source = ts.createSourceFile(path, await readFile(path, 'utf8'), ts.ScriptTarget.Latest);
  const table = source.statements.find(
    (s) => ts.isInterfaceDeclaration(s) && s.name.text === 'Operations',
  );
  assert.ok(table, 'operations.ts declares the Operations interface');
  const operations = new Map();
  for (const service of table.members) {
    const methods = new Map();
    for (const method of service.type.members) {
      methods.set(method.name.text, method.parameters.length);
    }
    operations.set(service.name.text, methods);
  }
  return operations;
}

/** "Service.Method" of every registration in the backend's sources. */
async function registeredOperations() {
  const names = new Set();
  const files = await readdir(join(root, 'src'), { recursive: true });
  for (const file of files.filter((f) => f.endsWith('.cpp'))) {
    const text = await readFile(join(root, 'src', file), 'utf8');
    for (const match of text.matchAll(/\.add\("(\w+)", "(\w+)"/g))
      names.add(`${match[1]}.${match[2]}`);
  }
  return names;
}

let backend;
before(async () => {
  assert.ok(binary, 'FERNBOOK_BINARY names the program under test');
  backend = await startBackend(binary);
});
after(() => backend?.stop());

test('every operation of the table exists with its number of arguments', async () => {
  const declared = await declaredOperations();
  for (const [service, methods] of declared) {
    for (const [method, arity] of methods) {
      // One argument too many: refused before the operation runs, naming the count it takes.
      const args = Array.from({ length: arity + 1 }, () => null);
      const reply = await backend.call(service, method, args);
      assert.equal(reply.status, 400, `${service}.${method}`);
      assert.equal(
        reply.body.error,
        `${service}.${method} takes ${arity} argument(s), got ${arity + 1}`,
      );
    }
  }
});

test('the table lists every operation the backend registers', async () => {
  const declared = await declaredOperations();
  const inTable = new Set(
    [...declared].flatMap(([service, methods]) =>
      [...methods.keys()].map((m) => `${service}.${m}`),
    ),
  );
  assert.deepEqual([...(await registeredOperations())].sort(), [...inTable].sort());
});
