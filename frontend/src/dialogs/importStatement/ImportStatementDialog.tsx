import '../importConfig/importConfig.css';
import './importStatement.css';
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import type { Account, ImportPreview, StatementDetails } from '../../api/records';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { previewQuery } from '../importConfig/ImportConfigDialog';
import { ImportProgress } from '../importConfig/ImportProgress';
import { defaultImportForm, importRecord } from '../importConfig/importForm';
import { fileName, SHOWN_ROWS } from '../importConfig/PreviewStep';
import { StoredRowsPreview } from '../importConfig/StoredRowsPreview';
import {
  importButtonLabel,
  importCountsText,
  statementPreviewRows,
} from '../importConfig/storedRows';
import { useStatementCommit } from '../importConfig/useStatementCommit';
import { formatName, namesAnotherAccount, statementFacts } from './statementFacts';
import { focusPrimaryButton } from '../../ui/dialog/focusPrimaryButton';

interface Props {
  account: Account;
  path: string;
  onClose: () => void;
}

/**
 * A statement in one of the banks' own formats about to be imported: what the file says of
 * itself (in place of a column mapping) and what it will store. It opens once the statement has
 * been read, with the import button focused; a statement that cannot be read, or is in another
 * currency than the account's, closes it (its message is shown).
 */
export function ImportStatementDialog({ account, path, onClose }: Props) {
  const { numberFormat } = useDisplayFormats();
  // The file's format decides how it is read; the mapping sent along is not used.
  const preview = useQuery(
    previewQuery(account.id, path, importRecord(account.id, defaultImportForm(numberFormat))),
  );
  const failed = preview.isError;
  useEffect(() => {
    if (failed) onClose();
  }, [failed, onClose]);
  const statement = preview.data?.statement;
  if (!preview.data || !statement) return null;
  return (
    <Confirmation
      account={account}
      path={path}
      preview={preview.data}
      statement={statement}
      onClose={onClose}
    />
  );
}

function Confirmation({
  account,
  path,
  preview,
  statement,
  onClose,
}: Props & { preview: ImportPreview; statement: StatementDetails }) {
  const commit = useStatementCommit(account.id, onClose);
  const [asking, setAsking] = useState(false);
  const { summary } = preview;
  const label = importButtonLabel(summary);
  const importFile = () => {
    commit.mutate(path);
  };
  return (
    <>
      <DialogShell
        title="Import statement"
        description={`${fileName(path)} into ${account.name}, read as ${formatName(statement.format)}: it needs no column mapping. Nothing is stored until you import.`}
        primaryLabel={label}
        busy={commit.isPending}
        busyLabel="Importing…"
        onPrimary={() => {
          if (namesAnotherAccount(statement)) setAsking(true);
          else importFile();
        }}
        onClose={onClose}
        extraWide
        onOpenAutoFocus={focusPrimaryButton}
      >
        <dl className="statement-facts" aria-label="Statement">
          {statementFacts(statement).map((fact) => (
            <div key={fact.label} className="statement-facts__item">
              <dt className="statement-facts__label">{fact.label}</dt>
              <dd className="statement-facts__value">{fact.value}</dd>
            </div>
          ))}
        </dl>
        <p className="import-counts">{importCountsText(summary)}</p>
        <StoredRowsPreview
          rows={statementPreviewRows(preview)}
          shown={SHOWN_ROWS}
          currency={account.currency}
          summary={summary}
        />
        {commit.isPending && <ImportProgress accountId={account.id} />}
      </DialogShell>
      {asking && (
        <ConfirmDialog
          title="Import another account's statement?"
          description={`This file is for account ${statement.account_id}, but the last ${formatName(statement.format)} statement imported into ${account.name} was for account ${statement.previous_account_id ?? ''}.`}
          confirmLabel={label}
          busy={commit.isPending}
          onConfirm={importFile}
          onCancel={() => {
            setAsking(false);
          }}
        />
      )}
    </>
  );
}
