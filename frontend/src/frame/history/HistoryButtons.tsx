import { Redo2, Undo2 } from 'lucide-react';
import { IconButton } from '../../ui/IconButton';
import { useHistorySteps } from './useHistorySteps';

/**
 * The header's undo and redo buttons, each with the step it would replay as its tooltip (their
 * names stay "Undo" and "Redo": a step's label names other buttons' actions, "Edit account").
 */
export function HistoryButtons() {
  const { undoLabel, redoLabel, undo, redo } = useHistorySteps();
  const undoText = undoLabel === null ? 'Nothing to undo' : `Undo: ${undoLabel}`;
  const redoText = redoLabel === null ? 'Nothing to redo' : `Redo: ${redoLabel}`;
  return (
    <div className="history-buttons">
      <IconButton
        label="Undo"
        tooltip={undoText}
        aria-description={undoText}
        aria-disabled={undoLabel === null}
        data-testid="undo-button"
        onClick={undo}
      >
        <Undo2 size={17} aria-hidden="true" />
      </IconButton>
      <IconButton
        label="Redo"
        tooltip={redoText}
        aria-description={redoText}
        aria-disabled={redoLabel === null}
        data-testid="redo-button"
        onClick={redo}
      >
        <Redo2 size={17} aria-hidden="true" />
      </IconButton>
    </div>
  );
}
