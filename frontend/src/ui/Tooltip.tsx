import './ui.css';
import { Tooltip as Primitive } from 'radix-ui';
import type { ReactElement } from 'react';
import { hasReturnedFocus } from './returnedFocus';

interface Props {
  label: string;
  children: ReactElement;
  side?: 'top' | 'right' | 'bottom' | 'left';
}

/** A short label shown on hover and keyboard focus; the page wraps everything in its provider. */
export function Tooltip({ label, children, side = 'top' }: Props) {
  return (
    <Primitive.Root>
      <Primitive.Trigger
        asChild
        onFocus={(event) => {
          // A prevented event keeps the tooltip closed.
          if (hasReturnedFocus(event.currentTarget)) event.preventDefault();
        }}
      >
        {children}
      </Primitive.Trigger>
      <Primitive.Portal>
        <Primitive.Content className="tooltip" side={side} sideOffset={6} collisionPadding={8}>
          {label}
        </Primitive.Content>
      </Primitive.Portal>
    </Primitive.Root>
  );
}

export const TooltipProvider = Primitive.Provider;
