import './ui.css';
import { forwardRef, type ButtonHTMLAttributes, type ReactNode } from 'react';
import { Tooltip } from './Tooltip';

interface Props extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'children'> {
  /** The button's accessible name, also shown as its tooltip unless `tooltip` says more. */
  label: string;
  tooltip?: string;
  children: ReactNode;
  tooltipSide?: 'top' | 'right' | 'bottom' | 'left';
}

/** A button that shows only an icon: its name is spoken and shown as a tooltip. */
export const IconButton = forwardRef<HTMLButtonElement, Props>(function IconButton(
  { label, tooltip, children, className, tooltipSide, type = 'button', ...rest },
  ref,
) {
  return (
    <Tooltip label={tooltip ?? label} side={tooltipSide}>
      <button
        ref={ref}
        type={type}
        aria-label={label}
        className={`icon-button${className ? ` ${className}` : ''}`}
        {...rest}
      >
        {children}
      </button>
    </Tooltip>
  );
});
