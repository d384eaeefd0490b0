import { queryOptions, useQuery } from '@tanstack/react-query';
import { api } from '../../api/api';
import type { Account, ImportBatch } from '../../api/records';
import { countOf } from '../../format/plural';
import { frameStore } from '../../frame/frameStore';
import { queryKeys } from '../../query/keys';
import { importedWhen, importFacts } from './importFacts';

function importsQuery(accountId: string) {
  return queryOptions({
    queryKey: queryKeys.imports(accountId),
    queryFn: () => api.ImportHistory.List(accountId),
  });
}

function ImportLine({ account, batch }: { account: Account; batch: ImportBatch }) {
  const undoable = !batch.undone_at && batch.remaining > 0;
  return (
    <li className="imports__line">
      <div className="imports__what">
        <div className="imports__file" title={batch.file_name}>
          {batch.file_name || 'Statement'}
        </div>
        <div className="muted imports__facts">
          {importedWhen(batch.imported_at)} · {importFacts(batch)}
        </div>
      </div>
      {batch.undone_at ? (
        <span className="badge">Undone</span>
      ) : (
        undoable && (
          <button
            type="button"
            className="button button--quiet"
            aria-label={`Undo import of ${batch.file_name || 'the statement'}`}
            onClick={() => {
              frameStore.openModal({ kind: 'undo_import', account, batch });
            }}
          >
            Undo import
          </button>
        )
      )}
    </li>
  );
}

/** The account's imports, newest first, each of them one step to take back. */
export function ImportsCard({ account }: { account: Account }) {
  const { data: batches = [] } = useQuery(importsQuery(account.id));
  if (batches.length === 0) return null;
  return (
    <section className="card imports" aria-labelledby="imports-heading">
      <div className="imports__head">
        <h2 id="imports-heading" className="card__title">
          Imports
        </h2>
        <span className="muted imports__count">{countOf(batches.length, 'import')}</span>
      </div>
      <ul className="imports__list">
        {batches.map((batch) => (
          <ImportLine key={batch.id} account={account} batch={batch} />
        ))}
      </ul>
    </section>
  );
}
