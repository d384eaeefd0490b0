import { useEffect, useState } from 'react';
import { onEvent } from '../../bridge/events';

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

/** The rows an import into the account has written so far, once it has run a moment. */
export function ImportProgress({ accountId }: { accountId: string }) {
  const [progress, setProgress] = useState<Progress | null>(null);
  const [visible, setVisible] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => {
      setVisible(true);
    }, PROGRESS_DELAY_MS);
    const stop = onEvent('import:progress', (data) => {
      if (isProgressFor(data, accountId)) setProgress({ done: data.done, total: data.total });
    });
    return () => {
      clearTimeout(timer);
      stop();
    };
  }, [accountId]);
  if (!visible) return null;
  return (
    <progress
      className="import-progress"
      aria-label="Import progress"
      max={progress?.total || 1}
      value={progress?.done ?? 0}
    />
  );
}
