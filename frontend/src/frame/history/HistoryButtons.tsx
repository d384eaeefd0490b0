import { Redo2, Undo2 } from 'lucide-react';
import { IconButton } from '../../ui/IconButton';
import { useHistorySteps } from './useHistorySteps';

/** The header's undo and redo buttons, each named after the step it would replay. */
export function HistoryButtons() {
  const { undoLabel, redoLabel, undo, redo } = useHistorySteps();
  return (
    <div className="history-buttons">
      <IconButton
        label={undoLabel === null ? 'Nothing to undo' : `Undo: ${undoLabel}`}
        aria-disabled={undoLabel === null}
        data-testid="undo-button"
        onClick={undo}
      >
        <Undo2 size={17} aria-hidden="true" />
      </IconButton>
      <IconButton
        label={redoLabel === null ? 'Nothing to redo' : `Redo: ${redoLabel}`}
        aria-disabled={redoLabel === null}
        data-testid="redo-button"
        onClick={redo}
      >
        <Redo2 size={17} aria-hidden="true" />
      </IconButton>
    </div>
  );
}
