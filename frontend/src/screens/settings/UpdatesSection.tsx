import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef } from 'react';
import { api } from '../../api/api';
import { updateStatusQuery } from '../../query/reads';
import { SettingsSection } from './SettingsSection';
import { needsRecheck, updateView } from './updateView';

/** The running version, whether a newer one exists, and checking again by hand. */
export function UpdatesSection() {
  const client = useQueryClient();
  const { data: status, isFetching } = useQuery(updateStatusQuery);
  const forced = useMutation({
    mutationFn: () => api.Updates.GetUpdateStatus(true),
    onSuccess: (fresh) => {
      client.setQueryData(updateStatusQuery.queryKey, fresh);
    },
  });
  const download = useMutation({
    mutationFn: () => api.Updates.OpenDownloadPage(),
    meta: { silent: true },
  });

  // Once when the section appears: the daily read may be hours old.
  const looked = useRef(false);
  useEffect(() => {
    if (looked.current) return;
    looked.current = true;
    if (status !== undefined && needsRecheck(status, new Date())) {
      void client.refetchQueries({ queryKey: updateStatusQuery.queryKey });
    }
  }, [status, client]);

  const checking = forced.isPending || isFetching || status?.state === 'checking';
  const view = status ? updateView(status) : null;
  return (
    <SettingsSection title="Updates" lead="Keep Fernbook current with the latest release.">
      {view && (
        <div className="update-lines">
          <p>Current version: {view.version}</p>
          {view.available !== null && <p>Available version: {view.available}</p>}
          {view.upToDate && <p className="muted">Fernbook is up to date</p>}
          {view.failed && <p className="negative">Couldn’t check for updates</p>}
          {download.isError && (
            <p className="negative">
              Couldn’t open the download in your browser. Try the download again.
            </p>
          )}
        </div>
      )}
      <div className="settings-row">
        {view?.available && (
          <button
            type="button"
            className="button button--primary"
            disabled={download.isPending}
            onClick={() => {
              download.mutate();
            }}
          >
            Download {view.available}
          </button>
        )}
        {(!view || checking || view.check !== null) && (
          <button
            type="button"
            className="button"
            disabled={!view || checking}
            onClick={() => {
              forced.mutate();
            }}
          >
            {!view || checking ? 'Checking for updates' : view.check}
          </button>
        )}
      </div>
    </SettingsSection>
  );
}
