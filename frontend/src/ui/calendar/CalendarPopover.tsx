import { Popover } from 'radix-ui';
import type { ReactElement, ReactNode } from 'react';
import { returnFocusUnlessMovedOn } from '../focusMovedOn';

interface Props {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The button that opens the calendar. */
  trigger: ReactElement;
  align: 'start' | 'center' | 'end';
  /** Beside "popover calendar". */
  className?: string;
  /** The popover's accessible name. */
  label: string;
  /** The element that takes the focus when the calendar opens, where the arrow keys move from. */
  focusOnOpen?: string;
  /** Where the focus goes when it closes; the trigger when absent. */
  onCloseAutoFocus?: (event: Event) => void;
  children: ReactNode;
}

/** A calendar (days, a range or months) in a popover under the button that opens it. */
export function CalendarPopover({
  open,
  onOpenChange,
  trigger,
  align,
  className,
  label,
  focusOnOpen,
  onCloseAutoFocus,
  children,
}: Props) {
  return (
    <Popover.Root open={open} onOpenChange={onOpenChange}>
      <Popover.Trigger asChild>{trigger}</Popover.Trigger>
      <Popover.Portal>
        <Popover.Content
          className={className === undefined ? 'popover calendar' : `popover calendar ${className}`}
          align={align}
          sideOffset={4}
          collisionPadding={8}
          aria-label={label}
          // The pickers' own autoFocus comes too early: a dialog around them would take the focus
          // back.
          onOpenAutoFocus={
            focusOnOpen === undefined
              ? undefined
              : (event) => {
                  event.preventDefault();
                  const content = event.currentTarget as HTMLElement;
                  content.querySelector<HTMLElement>(focusOnOpen)?.focus();
                }
          }
          onCloseAutoFocus={onCloseAutoFocus ?? returnFocusUnlessMovedOn}
        >
          {children}
        </Popover.Content>
      </Popover.Portal>
    </Popover.Root>
  );
}
