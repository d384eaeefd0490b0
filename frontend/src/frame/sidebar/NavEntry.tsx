import type { ReactNode } from 'react';

interface Props {
  icon?: ReactNode;
  label: string;
  current: boolean;
  onSelect: () => void;
}

export function NavEntry({ icon, label, current, onSelect }: Props) {
  return (
    <li>
      <button
        type="button"
        className="nav-entry"
        aria-current={current ? 'page' : undefined}
        onClick={onSelect}
      >
        {icon}
        {label}
      </button>
    </li>
  );
}
