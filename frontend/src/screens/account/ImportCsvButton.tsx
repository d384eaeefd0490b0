import { useMutation } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { api } from '../../api/api';
import { onEvent } from '../../bridge/events';
import { showToast } from '../../toast/toastStore';
import { importOutcome } from '../../dialogs/importResult/importResultText';
import { frameStore } from '../../frame/frameStore';

/** Small files finish before this; only longer imports show their progress. */
const PROGRESS_DELAY_MS = 500;

interface Progress {
  done: number;
  total: number;
}

function isProgressFor(data: unknown, accountId: string): data is Progress {
  return (
    typeof data === 'object' &&
    data !== null &&
    (data as { account_id?: unknown }).account_id === accountId
  );
}

/** Picks a statement file and imports it into the account with its saved mapping. */
export function ImportCsvButton({ accountId }: { accountId: string }) {
  const [progress, setProgress] = useState<Progress | null>(null);
  const [showProgress, setShowProgress] = useState(false);
  const run = useMutation({
    mutationFn: async () => {
      const path = await api.CsvImport.PickFile();
      // A cancelled file dialog does nothing.
      return path === '' ? null : api.CsvImport.Commit(accountId, path);
    },
  });
  const running = run.isPending;

  useEffect(() => {
    if (!running) return;
    const timer = setTimeout(() => {
      setShowProgress(true);
    }, PROGRESS_DELAY_MS);
    const stop = onEvent('import:progress', (data) => {
      if (isProgressFor(data, accountId)) setProgress({ done: data.done, total: data.total });
    });
    return () => {
      clearTimeout(timer);
      stop();
      setShowProgress(false);
      setProgress(null);
    };
  }, [running, accountId]);

  return (
    <>
      <button
        type="button"
        className="button"
        disabled={running}
        onClick={() => {
          run.mutate(undefined, {
            onSuccess: (result) => {
              if (!result) return;
              const outcome = importOutcome(result);
              if (outcome.kind === 'dialog') {
                frameStore.openModal({ kind: 'import_result', result });
              } else {
                showToast(outcome.kind, outcome.msg);
              }
            },
          });
        }}
      >
        Import CSV
      </button>
      {running && showProgress && (
        <progress
          className="import-progress"
          aria-label="Import progress"
          max={progress?.total || 1}
          value={progress?.done ?? 0}
        />
      )}
    </>
  );
}
