import { queryOptions, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';
import { TextInput } from '../../ui/fields/TextInput';
import { partySuggestions } from './partySuggestions';

interface Props {
  profileId: string;
  value: string;
  onValueChange: (value: string) => void;
}

/** Free text, with the profile's known parties that contain it offered underneath. */
export function PartyInput({ profileId, value, onValueChange }: Props) {
  const [open, setOpen] = useState(false);
  const parties = useQuery(
    queryOptions({
      queryKey: queryKeys.parties(profileId),
      queryFn: async () => (await api.Transactions.ListParties(profileId)) ?? [],
    }),
  );
  const matches = partySuggestions(parties.data ?? [], value);
  const shown = open && value.trim() !== '' && (parties.isPending || matches.length > 0);

  return (
    <div className="party-input">
      <TextInput
        value={value}
        role="combobox"
        aria-autocomplete="list"
        aria-expanded={shown}
        onValueChange={(next) => {
          onValueChange(next);
          setOpen(true);
        }}
        onBlur={() => {
          setOpen(false);
        }}
        onKeyDown={(event) => {
          if (event.key === 'Escape' && shown) {
            event.stopPropagation();
            setOpen(false);
          }
        }}
      />
      {shown && (
        <ul className="popover suggestions" role="listbox">
          {parties.isPending ? (
            <li className="suggestions__note">Searching…</li>
          ) : (
            matches.map((party) => (
              <li
                key={party}
                role="option"
                aria-selected={false}
                className="suggestions__item"
                // Before the field's blur, which would close the list first.
                onMouseDown={(event) => {
                  event.preventDefault();
                  onValueChange(party);
                  setOpen(false);
                }}
              >
                {party}
              </li>
            ))
          )}
        </ul>
      )}
    </div>
  );
}
