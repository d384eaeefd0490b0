import { useMutation, useQueryClient } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { api } from '../../api/api';
import { onEvent } from '../../bridge/events';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { invalidateFinancials } from '../../query/invalidation';
import { showToast } from '../../toast/toastStore';
import { importOutcome } from '../../dialogs/importResult/importResultText';
import { frameStore, useFrame } from '../../frame/frameStore';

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
  const profileId = useActiveProfileId();
  const client = useQueryClient();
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
  const start = () => {
    run.mutate(undefined, {
      onSuccess: (result) => {
        if (!result) return;
        const outcome = importOutcome(result);
        if (outcome.kind !== 'error') void invalidateFinancials(client, profileId);
        if (outcome.kind === 'dialog') {
          frameStore.openModal({ kind: 'import_result', result });
        } else {
          showToast(outcome.kind, outcome.msg);
        }
      },
    });
  };
  // An import asked for from elsewhere (the palette) starts as a click would.
  const requested = useFrame((state) => state.importRequest === accountId);
  useEffect(() => {
    if (!requested) return;
    frameStore.takeImportRequest();
    start();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per request
  }, [requested]);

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
      <button type="button" className="button" disabled={running} onClick={start}>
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
