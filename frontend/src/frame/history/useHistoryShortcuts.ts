import { useEffect, useRef } from 'react';
import { isShortcut, keyPress } from '../../ui/keyboard/shortcuts';
import { frameStore } from '../frameStore';
import { useHistorySteps } from './useHistorySteps';

/**
 * Control-Z undoes and Control-Shift-Z or Control-Y redoes, outside text fields (whose own undo
 * applies there) and only over a screen: a dialog open over it may show what the step changes.
 */
export function useHistoryShortcuts(): void {
  const steps = useHistorySteps();
  // The latest actions, so the listener is added once.
  const latest = useRef(steps);
  useEffect(() => {
    latest.current = steps;
  });
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (frameStore.get().modal !== null) return;
      const press = keyPress(event);
      if (isShortcut('undo', press)) {
        event.preventDefault();
        latest.current.undo();
      } else if (isShortcut('redo', press)) {
        event.preventDefault();
        latest.current.redo();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('keydown', onKey);
    };
  }, []);
}
