import type { ReportDto } from '../../api/records';

function figure(value: number): string {
  const text = value.toFixed(2);
  // -0.004 rounds to "-0.00": no sign on a zero.
  return text === '-0.00' ? '0.00' : text;
}

/**
 * A text cell. One that a spreadsheet would take for a formula (it begins with =, +, -, @, a
 * tab or a carriage return) is written with a leading apostrophe, so that a category named
 * =HYPERLINK(...) stays text; one holding a quote, a comma or a line break is quoted.
 */
function textCell(text: string): string {
  const guarded = /^[=+\-@\t\r]/.test(text) ? `'${text}` : text;
  return /[",\n\r]/.test(guarded) ? `"${guarded.replaceAll('"', '""')}"` : guarded;
}

/** The export's text: a header, one line per row in the result's order, and the totals. */
export function reportCsv(report: ReportDto): string {
  const lines = [
    'Category,Income,Spend,Net',
    ...report.rows.map((row) =>
      [textCell(row.path), figure(row.income), figure(row.spend), figure(row.net)].join(','),
    ),
    ['Total', figure(report.total_income), figure(report.total_spend), figure(report.net)].join(
      ',',
    ),
  ];
  return lines.join('\n');
}

/** household-2025-01-01-to-2025-03-31.csv */
export function reportFileName(profileName: string, start: string, end: string): string {
  const slug = profileName
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
  return `${slug || 'report'}-${start}-to-${end}.csv`;
}

/** The toast after an export: the file's name, or null when the save dialog was cancelled. */
export function savedMessage(path: string): string | null {
  if (path === '') return null;
  const name = path.split(/[/\\]/).pop() ?? path;
  return `Saved to ${name || path}`;
}
