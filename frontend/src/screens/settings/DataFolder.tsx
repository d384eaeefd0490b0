import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { DataDirCandidateDto } from '../../api/records';
import { useWrite } from '../../query/useWrite';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import { RevealButton } from './RevealButton';
import { dataDirQuery } from './settingsReads';

const CLOUD_WARNING =
  'If this folder syncs with a cloud service (Dropbox, iCloud, …), only run Fernbook on one ' +
  'computer at a time to avoid corrupting the database.';

type Asking = { kind: 'move'; candidate: DataDirCandidateDto } | { kind: 'default' };

/** Where the database lives, and moving it elsewhere or back to the default folder. */
export function DataFolder() {
  const { data: info } = useQuery(dataDirQuery);
  const [asking, setAsking] = useState<Asking | null>(null);
  // The folder the data is leaving: "Restarting…" until the page reads the new location.
  const [leaving, setLeaving] = useState<string | null>(null);
  const pick = useWrite(() => api.App.PickNewDataDir());
  const apply = useWrite((dir: string) => api.App.ApplyDataDir(dir));
  const reset = useWrite(() => api.App.ResetDataDir());
  const restarting = info !== undefined && leaving === info.dir;
  const busy = pick.isPending || apply.isPending || reset.isPending || restarting;
  const fixed = info?.is_env ?? false;

  const finish = () => {
    if (info) setLeaving(info.dir);
    setAsking(null);
  };
  // On failure the candidate is dropped; the error toast says why.
  const callbacks = {
    onSuccess: finish,
    onError: () => {
      setAsking(null);
    },
  };
  const confirm = () => {
    if (asking === null) return;
    if (asking.kind === 'move') apply.mutate(asking.candidate.dir, callbacks);
    else reset.mutate(undefined, callbacks);
  };

  return (
    <>
      <div className="data-folder">
        <span className="field__label">Local database</span>
        <p className="data-folder__path">
          {info ? (
            <>
              <code>{info.dir}</code>
              {info.is_default && ' (default)'}
            </>
          ) : (
            'Stored in your app data directory.'
          )}
        </p>
        {info?.warning && <p className="negative">{info.warning}</p>}
        {fixed && <p className="muted">The data folder is fixed by FERNBOOK_DB.</p>}
      </div>
      <div className="settings-row">
        <RevealButton />
        <button
          type="button"
          className="button"
          disabled={fixed || busy}
          onClick={() => {
            pick.mutate(undefined, {
              onSuccess: (candidate) => {
                if (candidate) setAsking({ kind: 'move', candidate });
              },
            });
          }}
        >
          {restarting ? 'Restarting…' : 'Change…'}
        </button>
        {info && !info.is_default && !fixed && (
          <button
            type="button"
            className="button"
            disabled={busy}
            onClick={() => {
              setAsking({ kind: 'default' });
            }}
          >
            Use Default…
          </button>
        )}
      </div>
      {asking?.kind === 'move' && (
        <ConfirmDialog
          title="Change data folder"
          description={
            asking.candidate.has_existing_db
              ? `${asking.candidate.dir} already contains a Fernbook database. It will be used instead of the current one, and the app will restart.`
              : `Your database and snapshots will be moved to ${asking.candidate.dir} and the app will restart.`
          }
          confirmLabel={
            asking.candidate.has_existing_db ? 'Use Folder & Restart' : 'Move & Restart'
          }
          busy={apply.isPending}
          onConfirm={confirm}
          onCancel={() => {
            setAsking(null);
          }}
        >
          <p className="muted">{CLOUD_WARNING}</p>
        </ConfirmDialog>
      )}
      {asking?.kind === 'default' && (
        <ConfirmDialog
          title="Use default location"
          description="Your data will be moved back to the default app data folder and the app will restart. The current folder is left untouched."
          confirmLabel="Move & Restart"
          busy={reset.isPending}
          onConfirm={confirm}
          onCancel={() => {
            setAsking(null);
          }}
        />
      )}
    </>
  );
}
