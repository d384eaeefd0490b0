import './palette.css';
import { useQuery } from '@tanstack/react-query';
import { Command } from 'cmdk';
import { Dialog } from 'radix-ui';
import { useRef, useState } from 'react';
import { currentMonth, shortDate } from '../../format/dates';
import { signedMoney } from '../../format/money';
import { transactionTitle } from '../../format/text';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { accountsQuery, assetsQuery, profilesQuery } from '../../query/reads';
import { useSetSetting } from '../../screens/settings/useSetSetting';
import { DARK_CLASS } from '../../theme/theme';
import { useReturnFocus } from '../../ui/dialog/useReturnFocus';
import { frameStore, useFrame } from '../frameStore';
import { sortByName } from '../sidebar/sortByName';
import { ALL_PROFILES } from '../view';
import {
  matchCommands,
  monthCommand,
  paletteCommands,
  type PaletteAction,
  type PaletteCommand,
  type PaletteGroup,
} from './paletteCommands';
import { useTransactionMatches, type TransactionMatch } from './transactionMatches';

const GROUPS: readonly PaletteGroup[] = [
  'Months',
  'Go to',
  'Actions',
  'Accounts',
  'Assets',
  'Profiles',
];

/**
 * Control-K: type to go to a screen, an account or a month, to run an action, or to find a
 * transaction in any account; arrows and Enter choose, Escape closes.
 */
export function CommandPalette({ onClose }: { onClose: () => void }) {
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState('');
  // "Import statement" away from an account asks for the account on a page of its own.
  const [choosingImport, setChoosingImport] = useState(false);
  const activeProfileId = useFrame((state) => state.activeProfileId);
  const view = useFrame((state) => state.view);
  const single = activeProfileId !== ALL_PROFILES && activeProfileId !== '';
  const profiles = useQuery(profilesQuery).data ?? [];
  const accounts = useQuery({ ...accountsQuery(activeProfileId), enabled: single }).data ?? [];
  const assets = useQuery({ ...assetsQuery(activeProfileId), enabled: single }).data ?? [];
  const setSetting = useSetSetting();
  const returnFocus = useReturnFocus();
  // Read when the palette unmounts, after the render that chose: a ref, not state.
  const navigated = useRef(false);
  const { numberFormat } = useDisplayFormats();

  const context = { activeProfileId, view, profiles, accounts, assets };
  const commands = paletteCommands(context);
  const found = useTransactionMatches(choosingImport ? '' : query, activeProfileId, profiles);

  function leaveFor(then: () => void) {
    navigated.current = true;
    onClose();
    then();
  }
  function run(action: PaletteAction) {
    switch (action.kind) {
      case 'view':
        leaveFor(() => {
          frameStore.setView(action.view);
        });
        return;
      case 'profile':
        leaveFor(() => {
          frameStore.switchProfile(action.id);
        });
        return;
      case 'modal':
        // The dialog takes the palette's place, and returns the focus itself when it closes.
        frameStore.openModal(action.modal);
        return;
      case 'import':
        if (action.accountId !== undefined) {
          const accountId = action.accountId;
          leaveFor(() => {
            frameStore.requestImport(accountId);
          });
        } else {
          setChoosingImport(true);
          setQuery('');
        }
        return;
      case 'theme': {
        const dark = document.documentElement.classList.contains(DARK_CLASS);
        setSetting.mutate({ key: 'theme', value: dark ? 'light' : 'dark' });
        onClose();
        return;
      }
    }
  }
  function openMatch({ tx, profileId }: TransactionMatch) {
    leaveFor(() => {
      if (profileId !== activeProfileId) frameStore.switchProfile(profileId);
      frameStore.setView({ kind: 'account', id: tx.account_id, found: tx.id });
    });
  }

  const month = choosingImport ? null : monthCommand(query, currentMonth(), context);
  const shown: PaletteCommand[] = choosingImport
    ? matchCommands(
        sortByName(accounts.filter((account) => !account.archived)).map((account) => ({
          id: `import:${account.id}`,
          group: 'Accounts',
          label: account.name,
          action: { kind: 'import', accountId: account.id },
        })),
        query,
      )
    : [...(month ? [month] : []), ...matchCommands(commands, query)];

  // The highlighted entry is settled in the same render as the list, so an Enter pressed right
  // after a keystroke chooses among what that keystroke found.
  const values = [
    ...GROUPS.flatMap((group) => shown.filter((c) => c.group === group).map((c) => c.id)),
    ...found.matches.map((match) => `transaction:${match.tx.id}`),
  ];
  const highlighted = values.includes(selected) ? selected : (values[0] ?? '');

  return (
    <Dialog.Root
      open
      onOpenChange={(open) => {
        if (!open) onClose();
      }}
    >
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content
          className="command-palette"
          aria-describedby={undefined}
          onCloseAutoFocus={(event) => {
            // A screen the palette led to keeps the focus where it lands.
            if (navigated.current) event.preventDefault();
            else returnFocus(event);
          }}
        >
          <Dialog.Title className="visually-hidden">
            {choosingImport ? 'Import a statement into' : 'Command palette'}
          </Dialog.Title>
          <Command
            shouldFilter={false}
            loop
            label="Commands and transactions"
            value={highlighted}
            onValueChange={setSelected}
          >
            <Command.Input
              className="command-palette__search"
              placeholder={
                choosingImport
                  ? 'Import a statement into which account?'
                  : 'Go to, do, or find a transaction…'
              }
              value={query}
              onValueChange={setQuery}
              onKeyDown={(event) => {
                // Backspace in an empty search leaves the account page for the commands.
                if (choosingImport && event.key === 'Backspace' && query === '') {
                  setChoosingImport(false);
                }
              }}
            />
            <Command.List className="command-palette__list">
              <Command.Empty className="command-palette__empty">
                {found.searching ? 'Searching…' : 'Nothing matches.'}
              </Command.Empty>
              {GROUPS.map((group) => {
                const entries = shown.filter((command) => command.group === group);
                if (entries.length === 0) return null;
                return (
                  <Command.Group key={group} heading={group} className="command-palette__group">
                    {entries.map((command) => (
                      <Command.Item
                        key={command.id}
                        value={command.id}
                        className="combobox__item command-palette__item"
                        onSelect={() => {
                          run(command.action);
                        }}
                      >
                        {command.label}
                      </Command.Item>
                    ))}
                  </Command.Group>
                );
              })}
              {found.matches.length > 0 && (
                <Command.Group heading="Transactions" className="command-palette__group">
                  {found.matches.map((match) => (
                    <Command.Item
                      key={match.tx.id}
                      value={`transaction:${match.tx.id}`}
                      className="combobox__item command-palette__item command-palette__transaction"
                      onSelect={() => {
                        openMatch(match);
                      }}
                    >
                      <span className="command-palette__date">{shortDate(match.tx.date)}</span>
                      <span className="command-palette__title">{transactionTitle(match.tx)}</span>
                      <span className="command-palette__account">{match.tx.account_name}</span>
                      <span
                        className={
                          match.tx.amount >= 0
                            ? 'command-palette__amount positive'
                            : 'command-palette__amount'
                        }
                      >
                        {signedMoney(match.tx.amount, match.currency, numberFormat)}
                      </span>
                    </Command.Item>
                  ))}
                </Command.Group>
              )}
            </Command.List>
            <p className="command-palette__hint" aria-hidden="true">
              ↑ ↓ to move · Enter to choose · Esc to close · ? for every shortcut
            </p>
          </Command>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
