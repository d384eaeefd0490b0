import { parse } from 'csv-parse/sync';
import { describe, expect, it } from 'vitest';
import type { ReportDto, ReportRow } from '../../api/records';
import { CATEGORY_TREE, category } from '../../test/categoryFixture';
import { selectionLabel, toggleSubtree } from './categorySelection';
import { reportCsv, reportFileName, savedMessage } from './reportCsv';
import { UNCATEGORIZED_ID } from '../../format/uncategorized';
import { reportLines } from './reportTree';

function row(category_id: string, income: number, spend: number, path = category_id): ReportRow {
  return {
    category_id,
    name: category_id,
    path,
    color: '#000',
    income,
    spend,
    net: Math.round((income - spend) * 100) / 100,
    count: 1,
  };
}

describe('toggleSubtree', () => {
  it('selects and unselects a category with everything below it', () => {
    const food = toggleSubtree(new Set(['c_bills']), CATEGORY_TREE, 'c_food');
    expect([...food].sort()).toEqual(
      ['c_bakery', 'c_bills', 'c_food', 'c_groc', 'c_market', 'c_rest'].sort(),
    );
    const withoutGroceries = toggleSubtree(food, CATEGORY_TREE, 'c_groc');
    expect([...withoutGroceries].sort()).toEqual(['c_bills', 'c_food', 'c_rest'].sort());
    // A leaf is only itself.
    expect([...toggleSubtree(new Set(), CATEGORY_TREE, 'c_fuel')]).toEqual(['c_fuel']);
  });
});

describe('selectionLabel', () => {
  it.each([
    [0, 9, 'Select categories'],
    [9, 9, 'All categories'],
    [1, 9, '1 category'],
    [4, 9, '4 categories'],
  ])('%i of %i reads %s', (count, total, label) => {
    expect(selectionLabel(count, total)).toBe(label);
  });
});

describe('reportLines', () => {
  it('nests rows under their parents, adding children into parents', () => {
    const lines = reportLines(CATEGORY_TREE, [
      row('c_market', 0, 10.1),
      row('c_bakery', 5, 2.2),
      row('c_food', 0, 1),
      row('c_fuel', 0, 40),
      row('c_bills', 0, 0),
    ]);
    expect(lines.map((l) => [l.category.name, l.depth, l.income, l.spend, l.net])).toEqual([
      // Food holds its own 1 plus groceries' 12.3 spend and 5 income.
      ['Food', 0, 5, 13.3, -8.3],
      ['groceries', 1, 5, 12.3, -7.3],
      ['Bakery', 2, 5, 2.2, 2.8],
      ['Market', 2, 0, 10.1, -10.1],
      ['transport', 0, 0, 40, -40],
      ['Fuel', 1, 0, 40, -40],
    ]);
  });

  it('shows a parent that was not selected above the selected child', () => {
    const lines = reportLines(CATEGORY_TREE, [row('c_rest', 0, 25)]);
    expect(lines.map((l) => l.category.id)).toEqual(['c_food', 'c_rest']);
  });

  it('is empty without rows', () => {
    expect(reportLines(CATEGORY_TREE, [])).toEqual([]);
  });

  it('puts the row without a category last, apart from a category named Uncategorized', () => {
    const named = category('c_named', 'Uncategorized');
    const lines = reportLines(
      [...CATEGORY_TREE, named],
      [row(UNCATEGORIZED_ID, 45, 82), row('c_named', 0, 9), row('c_fuel', 0, 40)],
    );
    expect(lines.map((l) => [l.category.id, l.category.name, l.depth, l.net])).toEqual([
      ['c_trans', 'transport', 0, -40],
      ['c_fuel', 'Fuel', 1, -40],
      ['c_named', 'Uncategorized', 0, -9],
      [UNCATEGORIZED_ID, 'Uncategorized', 0, -37],
    ]);
  });
});

describe('reportCsv', () => {
  const report: ReportDto = {
    currency: 'eur',
    start: '2025-01-01',
    end: '2025-03-31',
    rows: [
      row('a', 0, 1200, 'Housing / Rent'),
      row('b', 12.5, 3, 'Food & Drink, "Out"'),
      row('c', 0, 0, 'Line\nbreak'),
    ],
    total_income: 12.5,
    total_spend: 1203,
    net: -1190.5,
  };

  it('writes a header, the rows in order with quoted paths, and the totals', () => {
    expect(reportCsv(report)).toBe(
      [
        'Category,Income,Spend,Net',
        'Housing / Rent,0.00,1200.00,-1200.00',
        '"Food & Drink, ""Out""",12.50,3.00,9.50',
        '"Line\nbreak",0.00,0.00,0.00',
        'Total,12.50,1203.00,-1190.50',
      ].join('\n'),
    );
  });

  // What the file holds for a path, and what a spreadsheet or a CSV reader reads back from it:
  // a cell that would be taken for a formula keeps a leading apostrophe.
  it.each([
    [
      '=HYPERLINK("http://x.example","Pay")',
      `"'=HYPERLINK(""http://x.example"",""Pay"")"`,
      `'=HYPERLINK("http://x.example","Pay")`,
    ],
    ['+31 6 1234', "'+31 6 1234", "'+31 6 1234"],
    ['-Refunds', "'-Refunds", "'-Refunds"],
    ['@SUM(A1:A9)', "'@SUM(A1:A9)", "'@SUM(A1:A9)"],
    ['\tIndented', "'\tIndented", "'\tIndented"],
    ['\rReturn first', `"'\rReturn first"`, "'\rReturn first"],
    ['Return\rinside', '"Return\rinside"', 'Return\rinside'],
    ['Food & Drink, "Out"', '"Food & Drink, ""Out"""', 'Food & Drink, "Out"'],
    ['Line\nbreak', '"Line\nbreak"', 'Line\nbreak'],
    ['Housing / Rent', 'Housing / Rent', 'Housing / Rent'],
    ['Net = income - spend', 'Net = income - spend', 'Net = income - spend'],
  ])('writes the path %j as %s', (path, written, readBack) => {
    const text = reportCsv({
      ...report,
      rows: [row('a', 0, 3, path)],
      total_income: 0,
      total_spend: 3,
      net: -3,
    });
    expect(text.split('\n').slice(1).join('\n')).toBe(
      `${written},0.00,3.00,-3.00\nTotal,0.00,3.00,-3.00`,
    );
    // The amounts stay plain numbers, the negative ones too.
    expect(parse(text)).toEqual([
      ['Category', 'Income', 'Spend', 'Net'],
      [readBack, '0.00', '3.00', '-3.00'],
      ['Total', '0.00', '3.00', '-3.00'],
    ]);
  });

  it('writes a report without rows as header and total', () => {
    expect(reportCsv({ ...report, rows: [], total_income: 0, total_spend: 0, net: 0 })).toBe(
      'Category,Income,Spend,Net\nTotal,0.00,0.00,0.00',
    );
  });
});

describe('reportFileName', () => {
  it.each([
    ['Household', 'household-2025-01-01-to-2025-03-31.csv'],
    ['  Anna & Bob’s Café!! ', 'anna-bob-s-caf-2025-01-01-to-2025-03-31.csv'],
    ['€€€', 'report-2025-01-01-to-2025-03-31.csv'],
  ])('%s gives %s', (name, file) => {
    expect(reportFileName(name, '2025-01-01', '2025-03-31')).toBe(file);
  });
});

describe('savedMessage', () => {
  it.each([
    [
      '/home/anna/Documents/household-2025-01-01-to-2025-03-31.csv',
      'Saved to household-2025-01-01-to-2025-03-31.csv',
    ],
    ['C:\\Users\\anna\\report.csv', 'Saved to report.csv'],
    ['report.csv', 'Saved to report.csv'],
    ['', null],
  ])('%j', (path, message) => {
    expect(savedMessage(path)).toBe(message);
  });
});
