import { describe, expect, it } from 'vitest';
import type { UpdateStatus } from '../../api/records';
import { needsRecheck, updateView } from './updateView';

const status = (patch: Partial<UpdateStatus>): UpdateStatus => ({
  state: 'current',
  available: false,
  currentVersion: '0.10.0',
  latestVersion: '0.10.0',
  lastSuccessAt: '2026-03-09T10:00:00Z',
  ...patch,
});

describe('updateView', () => {
  it.each<[string, Partial<UpdateStatus>, ReturnType<typeof updateView>]>([
    [
      'up to date',
      {},
      {
        version: '0.10.0',
        available: null,
        upToDate: true,
        failed: false,
        check: 'Check for updates',
      },
    ],
    [
      'an update',
      { state: 'available', available: true, latestVersion: '0.11.0' },
      {
        version: '0.10.0',
        available: '0.11.0',
        upToDate: false,
        failed: false,
        check: 'Check again',
      },
    ],
    [
      'a failed check before any success',
      { state: 'failed', latestVersion: '', lastSuccessAt: '' },
      { version: '0.10.0', available: null, upToDate: false, failed: true, check: 'Try again' },
    ],
    [
      'a failed check that still knows of an update',
      { state: 'failed', available: true, latestVersion: '0.11.0' },
      { version: '0.10.0', available: '0.11.0', upToDate: false, failed: true, check: 'Try again' },
    ],
    [
      'a check running',
      { state: 'checking' },
      { version: '0.10.0', available: null, upToDate: true, failed: false, check: null },
    ],
    [
      'a development build',
      { state: 'development', currentVersion: '' },
      {
        version: 'Development build',
        available: null,
        upToDate: false,
        failed: false,
        check: null,
      },
    ],
  ])('%s', (_name, patch, expected) => {
    expect(updateView(status(patch))).toEqual(expected);
  });
});

describe('needsRecheck', () => {
  const now = new Date('2026-03-09T12:00:00Z');
  it.each<[string, Partial<UpdateStatus>, boolean]>([
    ['checked two hours ago', {}, true],
    ['checked half an hour ago', { lastSuccessAt: '2026-03-09T11:30:00Z' }, false],
    ['never checked', { state: 'failed', lastSuccessAt: '' }, true],
    ['a development build', { state: 'development', lastSuccessAt: '' }, false],
    ['a check running', { state: 'checking', lastSuccessAt: '' }, false],
  ])('%s: %s', (_name, patch, expected) => {
    expect(needsRecheck(status(patch), now)).toBe(expected);
  });
});
