import type { ReactNode } from 'react';
import { Tooltip } from '../../ui/Tooltip';

interface Props {
  label: string;
  current?: boolean;
  /** The active profile's tile is ringed rather than filled. */
  ringed?: boolean;
  onClick: () => void;
  children: ReactNode;
}

/** A rail button: an icon or a tile, named by its tooltip's text. */
export function RailButton({ label, current = false, ringed = false, onClick, children }: Props) {
  const classes = [
    'rail-button',
    current && 'rail-button--current',
    ringed && 'rail-button--ringed',
  ];
  return (
    <Tooltip label={label} side="right">
      <button
        type="button"
        className={classes.filter(Boolean).join(' ')}
        aria-current={current || ringed ? 'true' : undefined}
        onClick={onClick}
      >
        {children}
        {/* Named by its text rather than aria-label, which a tile's visible initials would
            contradict. */}
        <span className="visually-hidden">{label}</span>
      </button>
    </Tooltip>
  );
}
