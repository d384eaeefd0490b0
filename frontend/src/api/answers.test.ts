import { describe, expect, it } from 'vitest';
import { fillAnswer, type AnswerShapes } from './answers';
import { answerShapes } from './operations';
import type { DashboardDto } from './records';

// A record that holds lists of itself, lists and maps at several depths, and optional parts.
const SHAPES: AnswerShapes = {
  records: {
    Line: { parts: ['list', 'Line'] },
    View: {
      names: 'list',
      totals: 'map',
      top: 'Line',
      lines: ['list', 'Line'],
      byName: ['map', 'Line'],
      maybe: ['optional', 'list'],
    },
  },
  operations: { 'Views.View': 'View', 'Views.Lines': ['list', 'Line'], 'Views.Names': 'list' },
};

describe('answers', () => {
  it('puts [] and {} where lists and maps came as null, at every depth', () => {
    const answer = {
      names: null,
      totals: null,
      top: { parts: null, note: 'kept' },
      lines: [{ parts: [{ parts: null }] }],
      byName: { a: { parts: null } },
      maybe: ['x'],
    };
    expect(fillAnswer(answer, 'Views.View', SHAPES)).toEqual({
      names: [],
      totals: {},
      top: { parts: [], note: 'kept' },
      lines: [{ parts: [{ parts: [] }] }],
      byName: { a: { parts: [] } },
      maybe: ['x'],
    });
    expect(fillAnswer(null, 'Views.Lines', SHAPES)).toEqual([]);
    expect(fillAnswer(null, 'Views.Names', SHAPES)).toEqual([]);
  });

  it('keeps a record or a list that may be null as null', () => {
    expect(fillAnswer({ top: null, maybe: null, lines: [] }, 'Views.View', SHAPES)).toEqual({
      names: [],
      totals: {},
      top: null,
      lines: [],
      byName: {},
      maybe: null,
    });
    expect(fillAnswer(null, 'Views.View', SHAPES)).toBeNull();
  });

  it('leaves answers without lists as they came', () => {
    const answer = { id: 'a_1', parts: null };
    expect(fillAnswer(answer, 'Views.Get', SHAPES)).toBe(answer);
    expect(fillAnswer(answer, 'Views.Get', SHAPES)).toEqual({ id: 'a_1', parts: null });
  });

  it('fills the dashboard by the shapes written from the backend', () => {
    const sent = {
      spend_by_category: [{ category_id: 'c_1', transactions: null }],
      uncategorized_spend: { amount: 0, transactions: null },
      recent_transactions: [{ id: 't_1', splits: null }],
      history: null,
      spend_income_history: null,
    };
    const view = fillAnswer(sent, 'Dashboard.View', answerShapes) as DashboardDto;
    expect(view.spend_by_category[0]?.transactions).toEqual([]);
    expect(view.uncategorized_spend.transactions).toEqual([]);
    expect(view.recent_transactions[0]?.splits).toEqual([]);
    expect(view.history).toEqual([]);
    expect(view.spend_income_history).toEqual([]);
  });
});
