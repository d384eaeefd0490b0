import '../importConfig/importConfig.css';
import { useQuery } from '@tanstack/react-query';
import { useEffect } from 'react';
import type { Account, ImportConfig, ImportPreview } from '../../api/records';
import { frameStore } from '../../frame/frameStore';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { previewQuery } from '../importConfig/ImportConfigDialog';
import { ImportProgress } from '../importConfig/ImportProgress';
import { applyConfig, defaultImportForm, previewColumns } from '../importConfig/importForm';
import { fileName, SHOWN_ROWS } from '../importConfig/PreviewStep';
import { StoredRowsPreview } from '../importConfig/StoredRowsPreview';
import { csvPreviewRows, importButtonLabel, importCountsText } from '../importConfig/storedRows';
import { useStatementCommit } from '../importConfig/useStatementCommit';
import { focusPrimaryButton } from '../../ui/dialog/focusPrimaryButton';

interface Props {
  account: Account;
  path: string;
  /** The account's saved mapping, which the import uses. */
  config: ImportConfig;
  onClose: () => void;
}

/**
 * A statement about to be imported with the account's saved mapping: what it will store. It
 * opens once the statement has been read, with the import button focused; a statement that
 * cannot be read closes it (its message is shown).
 */
export function ImportConfirmDialog({ account, path, config, onClose }: Props) {
  const preview = useQuery(previewQuery(account.id, path, config));
  const failed = preview.isError;
  useEffect(() => {
    if (failed) onClose();
  }, [failed, onClose]);
  if (!preview.data) return null;
  return (
    <Confirmation
      account={account}
      path={path}
      config={config}
      preview={preview.data}
      onClose={onClose}
    />
  );
}

function Confirmation({
  account,
  path,
  config,
  preview,
  onClose,
}: Props & { preview: ImportPreview }) {
  const { numberFormat } = useDisplayFormats();
  const commit = useStatementCommit(account.id, onClose);
  const { summary } = preview;
  return (
    <DialogShell
      title="Import statement"
      description={`${fileName(path)} into ${account.name}, read with the account's saved mapping. Nothing is stored until you import.`}
      primaryLabel={importButtonLabel(summary)}
      busy={commit.isPending}
      busyLabel="Importing…"
      onPrimary={() => {
        commit.mutate(path);
      }}
      onClose={onClose}
      extraWide
      onOpenAutoFocus={focusPrimaryButton}
      extraActions={
        <button
          type="button"
          className="button button--quiet"
          onClick={() => {
            frameStore.openModal({ kind: 'import_config', account, path });
          }}
        >
          Edit mapping
        </button>
      }
    >
      <p className="import-counts">{importCountsText(summary)}</p>
      <StoredRowsPreview
        rows={csvPreviewRows(preview)}
        shown={SHOWN_ROWS}
        currency={account.currency}
        summary={summary}
        sourceColumns={previewColumns(
          preview,
          applyConfig(defaultImportForm(numberFormat), config),
        )}
      />
      {commit.isPending && <ImportProgress accountId={account.id} />}
    </DialogShell>
  );
}
