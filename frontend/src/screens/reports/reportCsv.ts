import type { ReportDto } from '../../api/records';

function figure(value: number): string {
  const text = value.toFixed(2);
  // -0.004 rounds to "-0.00": no sign on a zero.
  return text === '-0.00' ? '0.00' : text;
}

function field(path: string): string {
  return /[",\n]/.test(path) ? `"${path.replaceAll('"', '""')}"` : path;
}

/** The export's text: a header, one line per row in the result's order, and the totals. */
export function reportCsv(report: ReportDto): string {
  const lines = [
    'Category,Income,Spend,Net',
    ...report.rows.map((row) =>
      [field(row.path), figure(row.income), figure(row.spend), figure(row.net)].join(','),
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
