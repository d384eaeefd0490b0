// Writes the package's machine-readable copyright file (/usr/share/doc/fernbook/copyright):
// Fernbook's own paragraphs from a header, then the npm packages bundled into the interface,
// one Files paragraph for each licence text they ship, with that text in full. A package
// without a licence file gets the standard text of its licence (licenses/ID.txt); a licence
// that every Debian system keeps in /usr/share/common-licenses is referred to, not copied.
// Usage: node generate.mjs HEADER FRONTEND_DIR OUTPUT
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { bundledPackages } from './bundled-packages.mjs';

const STANDARD_TEXTS = fileURLToPath(new URL('./licenses/', import.meta.url));
const COMMON_LICENSES = new Set(['Apache-2.0', 'CC0-1.0', 'MPL-1.1', 'MPL-2.0']);
const LICENSE_FILE = /^(?:licen[cs]e|copying)(?:[.-][^/]*)?$/i;
const NOTICE = /^\s*(?:Copyright\b(?!\s+(?:[Hh]older|notice|[Oo]wner|statement))|©)/;

function commonLicenseReference(id) {
  return `On Debian systems, the complete text of the ${id} licence can be found in\n/usr/share/common-licenses/${id}.`;
}

/** A licence file's text with Unix line ends, no trailing spaces and no blank lines around it. */
function tidy(text) {
  return text
    .replace(/\r\n?/g, '\n')
    .replace(/\t/g, '        ')
    .split('\n')
    .map((line) => line.trimEnd())
    .join('\n')
    .replace(/^\n+|\n+$/g, '');
}

/** A full Apache 2.0 text, which Debian wants referred to instead. */
function isFullApacheText(text) {
  return (
    /\bApache License\s+Version 2\.0,/.test(text) &&
    /TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION/.test(text)
  );
}

/** The texts of the package's own licence files, joined, or null when it ships none. */
function shippedLicenseText(folder) {
  if (folder === null) return null;
  const files = readdirSync(folder)
    .filter((name) => LICENSE_FILE.test(name))
    .sort();
  if (files.length === 0) return null;
  return files
    .map((name) => {
      const text = tidy(readFileSync(join(folder, name), 'utf8'));
      return isFullApacheText(text) ? commonLicenseReference('Apache-2.0') : text;
    })
    .join('\n\n');
}

/** The licence identifiers of an SPDX expression ("(MIT OR Apache-2.0)" gives both). */
function licenseIds(expression) {
  return expression
    .replace(/[()]/g, ' ')
    .split(/\s+(?:AND|OR|WITH)\s+/)
    .map((id) => id.trim())
    .filter(Boolean);
}

function standardLicenseText(pkg) {
  if (!pkg.license)
    throw new Error(`${pkg.name} ${pkg.version}: no licence file and no licence in the lock file`);
  const ids = licenseIds(pkg.license);
  const texts = ids.map((id) => {
    if (COMMON_LICENSES.has(id)) return commonLicenseReference(id);
    const file = join(STANDARD_TEXTS, `${id}.txt`);
    if (!existsSync(file)) {
      throw new Error(
        `${pkg.name} ${pkg.version}: no licence file, and no standard text for ${id} in ${STANDARD_TEXTS}`,
      );
    }
    return tidy(readFileSync(file, 'utf8'));
  });
  return ids.length === 1 ? texts[0] : ids.map((id, i) => `${id}:\n\n${texts[i]}`).join('\n\n');
}

/** The copyright notices of a licence text, without the word "Copyright" and the "(c)". */
export function copyrightNotices(text) {
  const notices = [];
  // A notice ending in a comma is a list of holders wrapped over the lines up to a blank one.
  let wrapped = false;
  for (const line of text.split('\n')) {
    if (NOTICE.test(line)) {
      notices.push(line.replace(/^\s*(?:Copyright\s*)?(?:\(c\)|©)?\s*/i, ''));
      wrapped = /,$/.test(line);
    } else if (wrapped && line.trim() !== '') {
      notices[notices.length - 1] += ` ${line.trim()}`;
    } else {
      wrapped = false;
    }
  }
  return notices
    .map((notice) => notice.replace(/[.,]?\s*All rights reserved\.?$/i, '').trim())
    .filter(Boolean);
}

/** The package's author from its package.json, for a package whose licence names nobody. */
function author(pkg) {
  if (pkg.folder !== null) {
    const manifest = JSON.parse(readFileSync(join(pkg.folder, 'package.json'), 'utf8'));
    const name = typeof manifest.author === 'string' ? manifest.author : manifest.author?.name;
    if (name) return name;
  }
  return `the ${pkg.name} authors`;
}

/** DEP-5 writes "and" and "or" where SPDX writes AND and OR, and no parentheses. */
function dep5License(expression) {
  return expression
    .replace(/[()]/g, '')
    .replace(/\s+AND\s+/g, ' and ')
    .replace(/\s+OR\s+/g, ' or ')
    .replace(/\s+WITH\s+/g, ' with ')
    .trim();
}

/** A field whose value spans lines: continuation lines indented, blank ones written " .". */
function field(name, [first, ...rest]) {
  return [`${name}: ${first}`, ...rest.map((line) => (line === '' ? ' .' : ` ${line}`))].join('\n');
}

/** The Files paragraphs of the bundled packages, one for each licence text (in lock order). */
export function packageParagraphs(packages) {
  const groups = new Map();
  for (const pkg of packages) {
    const shipped = shippedLicenseText(pkg.folder);
    const text = shipped ?? standardLicenseText(pkg);
    const license = dep5License(pkg.license ?? 'unknown');
    const key = `${license}\n${text}`;
    if (!groups.has(key)) groups.set(key, { license, text, patterns: [], notices: [] });
    const group = groups.get(key);
    group.patterns.push(`frontend/${pkg.path}/*`);
    const notices = shipped === null ? [] : copyrightNotices(shipped);
    for (const notice of notices.length > 0 ? notices : [author(pkg)]) {
      if (!group.notices.includes(notice)) group.notices.push(notice);
    }
  }
  return [...groups.values()].map((group) =>
    [
      field('Files', group.patterns),
      field('Copyright', group.notices),
      field('License', [group.license, ...group.text.split('\n')]),
    ].join('\n'),
  );
}

/** The whole file: the header's paragraphs, then the bundled packages'. */
export function copyrightFile(header, frontendDir) {
  const lock = JSON.parse(readFileSync(join(frontendDir, 'package-lock.json'), 'utf8'));
  const paragraphs = packageParagraphs(bundledPackages(lock, frontendDir));
  return [header.replace(/\n+$/, ''), ...paragraphs].join('\n\n') + '\n';
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [headerFile, frontendDir, output] = process.argv.slice(2);
  if (!output) {
    console.error('usage: node generate.mjs HEADER FRONTEND_DIR OUTPUT');
    process.exit(2);
  }
  try {
    writeFileSync(output, copyrightFile(readFileSync(headerFile, 'utf8'), frontendDir));
  } catch (error) {
    console.error(`copyright: ${error.message}`);
    process.exit(1);
  }
}
