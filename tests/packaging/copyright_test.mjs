// The copyright file's generator (packaging/copyright) on small made-up interface folders: which
// packages of a lock file reach the bundle, how their licence texts become Files paragraphs, and
// the copyright notices read from those texts.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, describe, test } from 'node:test';
import { bundledPackages } from '../../packaging/copyright/bundled-packages.mjs';
import { copyrightNotices, packageParagraphs } from '../../packaging/copyright/generate.mjs';

const MIT_TEXT = readFileSync(
  new URL('../../packaging/copyright/licenses/MIT.txt', import.meta.url),
  'utf8',
);
const folders = [];
after(() => folders.forEach((folder) => rmSync(folder, { recursive: true, force: true })));

/**
 * An interface folder: `lock` is the lock file's "packages" map, `files` maps paths under the
 * folder to their text (installed packages). Returns the folder.
 */
function frontend(lock, files = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'fernbook-copyright-'));
  folders.push(folder);
  writeFileSync(
    join(folder, 'package-lock.json'),
    JSON.stringify({ lockfileVersion: 3, packages: lock }),
  );
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(dirname(join(folder, path)), { recursive: true });
    writeFileSync(join(folder, path), text);
  }
  return folder;
}

const lockOf = (folder) => JSON.parse(readFileSync(join(folder, 'package-lock.json'), 'utf8'));
const paragraphsOf = (folder) => packageParagraphs(bundledPackages(lockOf(folder), folder));

describe('bundled packages', () => {
  test('the production dependencies and theirs, resolved as Node does, without dev or type-only packages', () => {
    const folder = frontend(
      {
        '': {
          dependencies: { app: '1.0.0', '@scope/ui': '2.0.0' },
          devDependencies: { tool: '1.0.0' },
        },
        'node_modules/app': {
          version: '1.0.0',
          license: 'MIT',
          dependencies: { shared: '^2' },
          optionalDependencies: { 'other-platform': '1.0.0' },
        },
        // The top-level copy is another major version, wanted by the dev tool only.
        'node_modules/shared': { version: '1.0.0', license: 'MIT', dev: true },
        'node_modules/app/node_modules/shared': { version: '2.0.0', license: 'ISC' },
        'node_modules/@scope/ui': {
          version: '2.0.0',
          license: 'MIT',
          dependencies: { '@types/ui': '*', styles: '*' },
        },
        'node_modules/@types/ui': { version: '1.0.0', license: 'MIT' },
        'node_modules/styles': { version: '1.0.0', license: 'MIT' },
        'node_modules/tool': {
          version: '1.0.0',
          license: 'MIT',
          dev: true,
          dependencies: { shared: '^1' },
        },
      },
      {
        'node_modules/app/index.js': '',
        'node_modules/app/node_modules/shared/dist/index.mjs': '',
        'node_modules/@scope/ui/index.cjs': '',
        'node_modules/@types/ui/index.d.ts': '',
        'node_modules/styles/theme.css': '',
        'node_modules/tool/index.js': '',
      },
    );
    const found = bundledPackages(lockOf(folder), folder).map(({ path, name, version }) => [
      path,
      name,
      version,
    ]);
    assert.deepEqual(found, [
      ['node_modules/@scope/ui', '@scope/ui', '2.0.0'],
      ['node_modules/app', 'app', '1.0.0'],
      ['node_modules/app/node_modules/shared', 'shared', '2.0.0'],
      ['node_modules/styles', 'styles', '1.0.0'],
    ]);
  });

  test('without installed packages every package is kept, type declarations included', () => {
    const folder = frontend({
      '': { dependencies: { app: '1' } },
      'node_modules/app': { version: '1.0.0', license: 'MIT', dependencies: { '@types/app': '1' } },
      'node_modules/@types/app': { version: '1.0.0', license: 'MIT' },
    });
    assert.deepEqual(
      bundledPackages(lockOf(folder), folder).map((pkg) => [pkg.path, pkg.folder]),
      [
        ['node_modules/@types/app', null],
        ['node_modules/app', null],
      ],
    );
  });

  test('a dependency missing from the lock file fails, naming it', () => {
    const folder = frontend({
      '': { dependencies: { app: '1' } },
      'node_modules/app': { version: '1.0.0', license: 'MIT', dependencies: { gone: '1' } },
    });
    assert.throws(
      () => bundledPackages(lockOf(folder), folder),
      /gone \(needed by node_modules\/app\)/,
    );
  });
});

describe('files paragraphs', () => {
  const shipped =
    'MIT License\r\n\r\nCopyright (c) 2020 Ann Example\t\r\n\r\nPermission is granted.\r\n';

  test('one paragraph for each licence text, the text in full with its blank lines as " ."', () => {
    const folder = frontend(
      {
        '': { dependencies: { one: '1', two: '1', three: '1' } },
        'node_modules/one': { version: '1.0.0', license: 'MIT' },
        'node_modules/two': { version: '1.0.0', license: 'MIT' },
        'node_modules/three': { version: '1.0.0', license: 'MIT' },
      },
      {
        'node_modules/one/index.js': '',
        'node_modules/one/LICENSE': shipped,
        'node_modules/two/index.js': '',
        'node_modules/two/LICENSE.md': shipped.replace(/\r\n/g, '\n'),
        'node_modules/three/index.js': '',
        'node_modules/three/LICENCE.txt': 'Copyright 2021 Bo Example\n\nPermission is granted.\n',
      },
    );
    assert.deepEqual(paragraphsOf(folder), [
      [
        'Files: frontend/node_modules/one/*',
        ' frontend/node_modules/two/*',
        'Copyright: 2020 Ann Example',
        'License: MIT',
        ' MIT License',
        ' .',
        ' Copyright (c) 2020 Ann Example',
        ' .',
        ' Permission is granted.',
      ].join('\n'),
      [
        'Files: frontend/node_modules/three/*',
        'Copyright: 2021 Bo Example',
        'License: MIT',
        ' Copyright 2021 Bo Example',
        ' .',
        ' Permission is granted.',
      ].join('\n'),
    ]);
  });

  const apacheText =
    'Apache License\nVersion 2.0, January 2004\n\nTERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION\n';
  const cases = [
    {
      name: 'no licence file: the standard text, the author as holder',
      entry: { license: 'MIT' },
      files: { 'package.json': JSON.stringify({ author: { name: 'Cy Example' } }) },
      license: 'MIT',
      holder: 'Cy Example',
      text: MIT_TEXT,
    },
    {
      name: 'no licence file and no author: the package named as holder',
      entry: { license: 'MIT' },
      files: { 'package.json': '{}' },
      license: 'MIT',
      holder: 'the pkg authors',
      text: MIT_TEXT,
    },
    {
      name: 'a licence Debian keeps in common-licenses is referred to',
      entry: { license: 'Apache-2.0' },
      files: { 'package.json': '{}' },
      license: 'Apache-2.0',
      holder: 'the pkg authors',
      text: /^On Debian systems, .*\n\/usr\/share\/common-licenses\/Apache-2\.0\.$/,
    },
    {
      name: 'a shipped full Apache text is referred to as well',
      entry: { license: '(MIT OR Apache-2.0)' },
      files: {
        'package.json': '{}',
        'LICENSE-APACHE': apacheText,
        'LICENSE-MIT': 'Copyright 2022 Di Example\n\nMIT text\n',
      },
      license: 'MIT or Apache-2.0',
      holder: '2022 Di Example',
      text: /^On Debian systems, .*Apache-2\.0\.\n\nCopyright 2022 Di Example\n\nMIT text$/s,
    },
    {
      name: 'an expression without a licence file: each standard text under its name',
      entry: { license: 'MIT AND ISC' },
      files: { 'package.json': '{}' },
      license: 'MIT and ISC',
      holder: 'the pkg authors',
      text: /^MIT:\n\nPermission is hereby granted[^]*\n\nISC:\n\nPermission to use, copy[^]*THIS SOFTWARE\.$/,
    },
  ];
  for (const { name, entry, files, license, holder, text } of cases) {
    test(name, () => {
      const installed = Object.fromEntries(
        Object.entries({ 'index.js': '', ...files }).map(([path, body]) => [
          `node_modules/pkg/${path}`,
          body,
        ]),
      );
      const folder = frontend(
        { '': { dependencies: { pkg: '1' } }, 'node_modules/pkg': { version: '1.0.0', ...entry } },
        installed,
      );
      const [paragraph] = paragraphsOf(folder);
      const [head, ...rest] = paragraph.split('\nLicense: ');
      assert.equal(head, `Files: frontend/node_modules/pkg/*\nCopyright: ${holder}`);
      const [shortName, ...lines] = rest.join('').split('\n');
      assert.equal(shortName, license);
      const body = lines.map((line) => (line === ' .' ? '' : line.slice(1))).join('\n');
      if (text instanceof RegExp) assert.match(body, text);
      else assert.equal(body, text.trimEnd());
    });
  }

  test('a package with neither a licence file nor a known standard text fails, naming it', () => {
    const folder = frontend({
      '': { dependencies: { odd: '1' } },
      'node_modules/odd': { version: '3.1.0', license: 'Some-Licence' },
    });
    assert.throws(
      () => paragraphsOf(folder),
      /odd 3\.1\.0: no licence file, and no standard text for Some-Licence/,
    );
  });
});

describe('copyright notices', () => {
  const cases = [
    ['Copyright (c) 2022 WorkOS', ['2022 WorkOS']],
    ['Copyright © 2024 Sasha Koss', ['2024 Sasha Koss']],
    ['  Copyright (c) Microsoft Corporation. All rights reserved.', ['Microsoft Corporation']],
    [
      'Copyright 2010-2026 Mike Bostock\nCopyright 2001 Robert Penner\nAll rights reserved.',
      ['2010-2026 Mike Bostock', '2001 Robert Penner'],
    ],
    [
      'Copyright (c) 2016 Ann,\nBo <https://example.org>,\nand Cy.\n\nPermission is granted.',
      ['2016 Ann, Bo <https://example.org>, and Cy.'],
    ],
    ['The above copyright notice and this permission notice shall be included', []],
    ['AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM', []],
    ['"Copyright Holder(s)" refers to the owners of the Font', []],
    ['Copyright Holder(s) named above', []],
  ];
  for (const [text, notices] of cases) {
    test(JSON.stringify(text.slice(0, 40)), () =>
      assert.deepEqual(copyrightNotices(text), notices),
    );
  }
});
