import { Redo2, Undo2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { IconButton } from '../../ui/IconButton';
import { useHistorySteps } from './useHistorySteps';

interface StepButtonProps {
  name: 'Undo' | 'Redo';
  label: string | null;
  onClick: () => void;
  children: ReactNode;
}

/** One of the two, its tooltip naming the step it would replay. */
function StepButton({ name, label, onClick, children }: StepButtonProps) {
  const text = label === null ? `Nothing to ${name.toLowerCase()}` : `${name}: ${label}`;
  return (
    <IconButton
      label={name}
      tooltip={text}
      aria-description={text}
      aria-disabled={label === null}
      data-testid={`${name.toLowerCase()}-button`}
      onClick={onClick}
    >
      {children}
    </IconButton>
  );
}

/**
 * The header's undo and redo buttons, each with the step it would replay as its tooltip (their
 * names stay "Undo" and "Redo": a step's label names other buttons' actions, "Edit account").
 */
export function HistoryButtons() {
  const { undoLabel, redoLabel, undo, redo } = useHistorySteps();
  return (
    <div className="history-buttons">
      <StepButton name="Undo" label={undoLabel} onClick={undo}>
        <Undo2 size={17} aria-hidden="true" />
      </StepButton>
      <StepButton name="Redo" label={redoLabel} onClick={redo}>
        <Redo2 size={17} aria-hidden="true" />
      </StepButton>
    </div>
  );
}
