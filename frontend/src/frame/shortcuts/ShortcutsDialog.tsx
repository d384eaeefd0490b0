import './shortcuts.css';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { SHORTCUTS, type Shortcut } from '../../ui/keyboard/shortcuts';

const PLACES: readonly Shortcut['where'][] = [
  'Anywhere',
  'Outside text fields',
  'In a date field',
  'In dialogs and lists',
];

/** "?": every keyboard shortcut of the page, from the table the key handlers read. */
export function ShortcutsDialog({ onClose }: { onClose: () => void }) {
  return (
    <DialogShell
      title="Keyboard shortcuts"
      description="Control also works as Command on a Mac keyboard."
      cancelLabel="Close"
      onClose={onClose}
      wide
    >
      {PLACES.map((place) => (
        <section key={place} className="shortcuts__place" aria-label={place}>
          <h3 className="shortcuts__heading">{place}</h3>
          <dl className="shortcuts__list">
            {SHORTCUTS.filter((entry) => entry.where === place).map((entry) => (
              <div key={entry.id} className="shortcuts__entry">
                <dt className="shortcuts__keys">
                  {entry.keys.map((key) => (
                    <kbd key={key} className="shortcuts__key">
                      {key}
                    </kbd>
                  ))}
                </dt>
                <dd className="shortcuts__description">{entry.description}</dd>
              </div>
            ))}
          </dl>
        </section>
      ))}
    </DialogShell>
  );
}
