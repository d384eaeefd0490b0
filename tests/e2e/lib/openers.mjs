// Stand-ins for the programs the backend opens things with (xdg-open, and gdbus for the file
// manager), put first on the program's search path: each call is written to a log, and each
// answers with the exit status the test last set, so that nothing opens on the test machine.
import { chmod, mkdtemp, readFile, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function fakeOpeners() {
  const dir = await mkdtemp(join(tmpdir(), 'fernbook-openers-'));
  const log = join(dir, 'calls.log');
  const status = join(dir, 'status');
  await writeFile(log, '');
  await writeFile(status, '0');
  for (const name of ['xdg-open', 'gdbus']) {
    const script = join(dir, name);
    await writeFile(
      script,
      `#!/bin/sh\necho "${name} $*" >> '${log}'\nexit "$(cat '${status}')"\n`,
    );
    await chmod(script, 0o755);
  }
  return {
    /** The environment's PATH with the stand-ins first. */
    path: `${dir}:${process.env.PATH}`,
    /** Every call so far, one line each: the program's name and its arguments. */
    calls: async () => (await readFile(log, 'utf8')).split('\n').filter(Boolean),
    exitWith: (code) => writeFile(status, String(code)),
  };
}
