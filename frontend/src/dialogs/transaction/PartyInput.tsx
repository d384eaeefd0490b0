import { queryOptions, useQuery } from '@tanstack/react-query';
import { useId, useState } from 'react';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';
import { TextInput } from '../../ui/fields/TextInput';
import { partySuggestions } from './partySuggestions';

interface Props {
  profileId: string;
  value: string;
  onValueChange: (value: string) => void;
}

/**
 * Free text, with the profile's known parties that contain it offered underneath: Up and Down
 * move through them, Enter takes the highlighted one, Escape closes the list.
 */
export function PartyInput({ profileId, value, onValueChange }: Props) {
  const listId = useId();
  const [open, setOpen] = useState(false);
  // The highlighted suggestion; -1 while none is.
  const [active, setActive] = useState(-1);
  const parties = useQuery(
    queryOptions({
      queryKey: queryKeys.parties(profileId),
      queryFn: () => api.Transactions.ListParties(profileId),
    }),
  );
  const matches = partySuggestions(parties.data ?? [], value);
  const shown = open && value.trim() !== '' && (parties.isPending || matches.length > 0);
  const choosing = shown && !parties.isPending;
  const optionId = (index: number) => `${listId}-${index}`;

  function choose(party: string) {
    onValueChange(party);
    setOpen(false);
    setActive(-1);
  }

  return (
    <div className="party-input">
      <TextInput
        value={value}
        role="combobox"
        aria-autocomplete="list"
        aria-expanded={shown}
        aria-controls={shown ? listId : undefined}
        aria-activedescendant={choosing && active >= 0 ? optionId(active) : undefined}
        onValueChange={(next) => {
          onValueChange(next);
          setOpen(true);
          setActive(-1);
        }}
        onBlur={() => {
          setOpen(false);
          setActive(-1);
        }}
        onKeyDown={(event) => {
          if (event.key === 'Escape' && shown) {
            event.stopPropagation();
            setOpen(false);
            setActive(-1);
          } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            event.preventDefault();
            if (!shown) {
              setOpen(true);
              return;
            }
            if (!choosing) return;
            const count = matches.length;
            const down = event.key === 'ArrowDown';
            setActive((current) => {
              if (current < 0) return down ? 0 : count - 1;
              return (current + (down ? 1 : -1) + count) % count;
            });
          } else if (event.key === 'Enter' && choosing && matches[active] !== undefined) {
            // Takes the suggestion instead of submitting the dialog.
            event.preventDefault();
            choose(matches[active]);
          }
        }}
      />
      {shown && (
        <ul className="popover suggestions" role="listbox" id={listId}>
          {parties.isPending ? (
            <li className="suggestions__note">Searching…</li>
          ) : (
            matches.map((party, index) => (
              <li
                key={party}
                id={optionId(index)}
                role="option"
                aria-selected={index === active}
                className="suggestions__item"
                // Before the field's blur, which would close the list first.
                onMouseDown={(event) => {
                  event.preventDefault();
                  choose(party);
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
