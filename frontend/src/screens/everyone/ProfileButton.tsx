import type { ProfileSummary } from '../../api/records';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { ProfileTile } from '../../ui/ProfileTile';
import { shareOfTotal } from './shareOfTotal';

interface Props {
  summary: ProfileSummary;
  currency: string;
  /** The combined net worth, for this profile's share of it. */
  combined: number;
}

/** One profile's month and net worth; a click opens that profile. */
export function ProfileButton({ summary, currency, combined }: Props) {
  const money = useMoney();
  const { profile } = summary;
  return (
    <li>
      <button
        type="button"
        className="everyone-profile"
        onClick={() => {
          frameStore.switchProfile(profile.id);
        }}
      >
        <ProfileTile initials={profile.initials} color={profile.color} />
        <span className="everyone-profile__main">
          <span className="everyone-profile__name">{profile.name}</span>
          <span className="everyone-profile__flows">
            <span className="amount positive">{money(summary.month_income, currency)} in</span>
            <span className="amount">{money(summary.month_spend, currency)} out</span>
          </span>
        </span>
        <span className="everyone-profile__worth">
          <span className="amount">{money(summary.net_worth, currency)}</span>
          <span className="muted">{shareOfTotal(summary.net_worth, combined)}</span>
        </span>
      </button>
    </li>
  );
}
