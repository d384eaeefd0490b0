import { useQuery } from '@tanstack/react-query';
import { useRef, useState } from 'react';
import { api } from '../../api/api';
import type { Asset } from '../../api/records';
import { currencyDecimals, FIAT_CODES } from '../../format/currencies';
import { convert } from '../../format/rates';
import { useMoney } from '../../format/useMoney';
import { frameStore } from '../../frame/frameStore';
import { useActiveProfile } from '../../frame/useActiveProfile';
import { fxRatesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { DeleteButton } from '../../ui/dialog/DeleteButton';
import { DeleteConfirmation } from '../../ui/dialog/DeleteConfirmation';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { AmountInput } from '../../ui/fields/AmountInput';
import { CurrencyInput } from '../../ui/fields/CurrencyInput';
import { Field } from '../../ui/fields/Field';
import { TextInput } from '../../ui/fields/TextInput';
import { useAmountField } from '../../ui/fields/useAmountField';

interface Props {
  /** The asset to edit; a new one without. */
  asset?: Asset;
  /** Opened from "Update value": the value field takes the focus. */
  focusValue?: boolean;
  onClose: () => void;
}

/** A new asset, or an existing one's name, value and currency. */
export function AssetDialog({ asset, focusValue = false, onClose }: Props) {
  const profile = useActiveProfile();
  const base = profile?.base_currency ?? 'usd';
  const { data: rates } = useQuery(fxRatesQuery);
  const money = useMoney();
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [name, setName] = useState(asset?.name ?? '');
  const [currency, setCurrency] = useState(asset?.currency ?? base);
  const value = useAmountField(asset?.value ?? null, currencyDecimals(currency));
  const valueRef = useRef<HTMLInputElement>(null);
  const create = useWrite(api.Assets.Create);
  const update = useWrite(api.Assets.Update);
  const remove = useWrite((id: string) => api.Assets.Delete(id));
  const busy = create.isPending || update.isPending || remove.isPending;

  if (asset && confirmingDelete) {
    return (
      <DeleteConfirmation
        title="Delete asset?"
        sentence={`Permanently remove ${asset.name}. This cannot be undone.`}
        items={[
          `The asset "${asset.name}"`,
          `Its recorded value of ${money(asset.value, asset.currency)}`,
        ]}
        busy={busy}
        onDelete={() => {
          remove.mutate(asset.id, {
            onSuccess: () => {
              frameStore.setView({ kind: 'dashboard' });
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
    if (value.value === null) return;
    const fields = { name: name.trim(), value: value.value, currency };
    if (asset) update.mutate({ id: asset.id, ...fields }, { onSuccess: onClose });
    else if (profile) create.mutate({ profile_id: profile.id, ...fields }, { onSuccess: onClose });
  }

  const inBase =
    asset && value.value !== null && currency !== base
      ? convert(value.value, currency, base, rates)
      : null;

  return (
    <DialogShell
      title={asset ? 'Edit asset' : 'Add asset'}
      description={
        asset
          ? "Update the asset's name, current value, or currency."
          : 'Anything with a value but no transactions: a home, a car, an investment account.'
      }
      primaryLabel={asset ? 'Save changes' : 'Add asset'}
      onPrimary={save}
      invalid={name.trim() === '' || value.value === null || (!asset && !profile)}
      busy={busy}
      onClose={onClose}
      onOpenAutoFocus={
        focusValue
          ? (event) => {
              event.preventDefault();
              valueRef.current?.focus();
            }
          : undefined
      }
      extraActions={
        asset && (
          <DeleteButton
            onClick={() => {
              setConfirmingDelete(true);
            }}
          />
        )
      }
    >
      <Field label="Asset name">
        <TextInput value={name} onValueChange={setName} />
      </Field>
      <div className="field-row">
        <Field
          label="Current value"
          hint={inBase === null ? undefined : `≈ ${money(inBase, base)}`}
        >
          <AmountInput
            ref={valueRef}
            text={value.text}
            onTextChange={value.setText}
            decimals={currencyDecimals(currency)}
          />
        </Field>
        <Field label="Currency">
          <CurrencyInput value={currency} codes={FIAT_CODES} onValueChange={setCurrency} />
        </Field>
      </div>
    </DialogShell>
  );
}
