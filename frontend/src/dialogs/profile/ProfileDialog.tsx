import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { Profile } from '../../api/records';
import { PALETTE_COLORS, pickUnusedColor } from '../../format/colors';
import { FIAT_CODES } from '../../format/currencies';
import { frameStore } from '../../frame/frameStore';
import { profilesQuery, settingsQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { DeleteButton } from '../../ui/dialog/DeleteButton';
import { DeleteConfirmation } from '../../ui/dialog/DeleteConfirmation';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { ColorPalette } from '../../ui/fields/ColorPalette';
import { CurrencyInput } from '../../ui/fields/CurrencyInput';
import { Field } from '../../ui/fields/Field';
import { TextInput } from '../../ui/fields/TextInput';

interface Props {
  /** The profile to edit; a new one without. */
  profileId?: string;
  onClose: () => void;
}

/** The palette, with a profile's colour from outside it (from onboarding) kept at its start. */
function offeredColors(own: string | undefined): readonly string[] {
  return own === undefined || PALETTE_COLORS.includes(own)
    ? PALETTE_COLORS
    : [own, ...PALETTE_COLORS];
}

/** A new profile, or an existing one's name, colour and base currency. */
export function ProfileDialog({ profileId, onClose }: Props) {
  const { data: profiles = [] } = useQuery(profilesQuery);
  const { data: settings } = useQuery(settingsQuery);
  const profile: Profile | undefined = profiles.find((p) => p.id === profileId);
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [name, setName] = useState(profile?.name ?? '');
  const [color, setColor] = useState(
    () => profile?.color ?? pickUnusedColor(profiles.map((p) => p.color)),
  );
  const [baseCurrency, setBaseCurrency] = useState(
    profile?.base_currency ?? settings?.base_currency ?? 'usd',
  );
  const create = useWrite(api.Profiles.Create);
  const update = useWrite(api.Profiles.Update);
  const remove = useWrite((id: string) => api.Profiles.Delete(id));
  const busy = create.isPending || update.isPending || remove.isPending;

  if (profile && confirmingDelete) {
    return (
      <DeleteConfirmation
        title="Delete profile?"
        sentence={`This will permanently delete ${profile.name} and all of their accounts, assets, and transactions. This action cannot be undone.`}
        items={[
          'All accounts in this profile',
          'All assets in this profile',
          'All transactions in this profile',
          "This profile's budget and planned expenses",
        ]}
        busy={busy}
        onDelete={() => {
          remove.mutate(profile.id, {
            onSuccess: () => {
              const remaining = profiles.find((p) => p.id !== profile.id);
              if (remaining) frameStore.switchProfile(remaining.id);
              else frameStore.setActiveProfileId('');
              onClose();
            },
          });
        }}
        onBack={() => {
          setConfirmingDelete(false);
        }}
        onClose={onClose}
      />
    );
  }

  function save() {
    const fields = { name: name.trim(), color, base_currency: baseCurrency };
    if (profile) {
      update.mutate({ id: profile.id, ...fields }, { onSuccess: onClose });
    } else {
      create.mutate(fields, {
        onSuccess: (created) => {
          frameStore.switchProfile(created.id);
          onClose();
        },
      });
    }
  }

  return (
    <DialogShell
      title={profile ? 'Edit profile' : 'Add profile'}
      description={
        profile
          ? `Update ${profile.name}'s display name, color, and base currency.`
          : 'Add a person or company profile to track separately.'
      }
      primaryLabel={profile ? 'Save changes' : 'Add profile'}
      onPrimary={save}
      invalid={name.trim() === ''}
      busy={busy}
      onClose={onClose}
      extraActions={
        profile && (
          <DeleteButton
            onClick={() => {
              setConfirmingDelete(true);
            }}
          />
        )
      }
    >
      <Field label="Display name">
        <TextInput value={name} onValueChange={setName} />
      </Field>
      <Field label="Color" group>
        <ColorPalette
          colors={offeredColors(profile?.color)}
          value={color}
          onValueChange={setColor}
        />
      </Field>
      <Field label="Base currency">
        <CurrencyInput value={baseCurrency} codes={FIAT_CODES} onValueChange={setBaseCurrency} />
      </Field>
    </DialogShell>
  );
}
