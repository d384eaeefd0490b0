import './ui.css';
interface Props {
  initials: string;
  color: string;
  size?: 'small' | 'large';
}

/** A profile's initials on its colour. Decorative: the profile's name is always beside it. */
export function ProfileTile({ initials, color, size }: Props) {
  return (
    <span
      className={size ? `profile-tile profile-tile--${size}` : 'profile-tile'}
      style={{ background: color }}
      aria-hidden="true"
    >
      {initials}
    </span>
  );
}
