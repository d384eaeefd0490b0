import './importConfig.css';
import { keepPreviousData, queryOptions, useMutation, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { Account, ImportConfig } from '../../api/records';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { frameStore } from '../../frame/frameStore';
import { queryKeys } from '../../query/keys';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { ConfigStep } from './ConfigStep';
import { ImportProgress } from './ImportProgress';
import {
  amountWarning,
  applyConfig,
  defaultImportForm,
  importRecord,
  type ImportForm,
} from './importForm';
import { fileName, PreviewStep } from './PreviewStep';
import { importButtonLabel } from './storedRows';
import { useStatementCommit } from './useStatementCommit';

interface Props {
  account: Account;
  /**
   * A statement to import: without a saved mapping detection runs on it at once, and the last
   * step imports it.
   */
  path?: string;
  onClose: () => void;
}

const DETECTED = 'Settings detected from the file. Review the mapping, then test it.';

/** Read afresh on every opening: nothing else shows the configuration. */
function savedConfigQuery(accountId: string) {
  return queryOptions({
    queryKey: queryKeys.importConfig(accountId),
    queryFn: () => api.CsvImport.GetConfig(accountId),
    gcTime: 0,
    staleTime: 0,
  });
}

function detectionQuery(accountId: string, path: string, start: ImportConfig) {
  return queryOptions({
    queryKey: queryKeys.importDetection(accountId, path, start),
    queryFn: () => api.CsvImport.Autodetect(path, start),
    gcTime: 0,
    staleTime: Infinity,
    retry: false,
  });
}

export function previewQuery(accountId: string, path: string, config: ImportConfig) {
  return queryOptions({
    queryKey: queryKeys.importPreview(accountId, path, config),
    queryFn: () => api.CsvImport.Preview(accountId, path, config),
    gcTime: 0,
    retry: false,
  });
}

/** The account's statement mapping: detected from a file, tried on it, and saved. */
export function ImportConfigDialog({ account, path, onClose }: Props) {
  const { numberFormat } = useDisplayFormats();
  const saved = useQuery(savedConfigQuery(account.id));
  const defaults = defaultImportForm(numberFormat);
  const start = saved.data ? applyConfig(defaults, saved.data) : defaults;
  // A statement for an account without a mapping is read by detection first.
  const detecting = path !== undefined && saved.isSuccess && saved.data === null;
  const detection = useQuery({
    ...detectionQuery(account.id, path ?? '', importRecord(account.id, start)),
    enabled: detecting,
  });
  // The form starts from the saved configuration or, for a statement without one, from what
  // was detected in it; when detection fails (its message is shown) from the defaults.
  if (saved.isPending || (detecting && detection.isPending)) return null;
  return (
    <ImportConfigEditor
      account={account}
      initial={detection.data ? applyConfig(start, detection.data) : start}
      statement={path}
      detected={detection.data !== undefined}
      onClose={onClose}
    />
  );
}

interface EditorProps {
  account: Account;
  initial: ImportForm;
  statement: string | undefined;
  /** The form was detected from the statement as the dialog opened. */
  detected: boolean;
  onClose: () => void;
}

function ImportConfigEditor({ account, initial, statement, detected, onClose }: EditorProps) {
  const [form, setForm] = useState(initial);
  const [step, setStep] = useState<'config' | 'preview'>('config');
  const [path, setPath] = useState<string | null>(statement ?? null);
  const importing = statement !== undefined;
  const record = importRecord(account.id, form);
  const change = (patch: Partial<ImportForm>) => {
    setForm((current) => ({ ...current, ...patch }));
  };

  // A statement in one of the banks' own formats needs no mapping: it goes to its own dialog.
  const openStatement = (chosen: string) => {
    frameStore.openModal({ kind: 'import_statement', account, path: chosen });
  };
  const pick = useMutation({
    mutationFn: async () => {
      const chosen = await api.CsvImport.PickFile();
      if (chosen === '') return { chosen, format: 'csv' };
      return { chosen, format: await api.CsvImport.FileFormat(chosen) };
    },
  });
  const detect = useMutation({
    mutationFn: async () => {
      const chosen = await api.CsvImport.PickFile();
      // A cancelled file dialog changes nothing.
      if (chosen === '') return null;
      return { chosen, detected: await api.CsvImport.Autodetect(chosen, record) };
    },
    onSuccess: (result) => {
      if (!result) return;
      if (result.detected.file_format !== 'csv') {
        openStatement(result.chosen);
        return;
      }
      setForm((current) => applyConfig(current, result.detected));
      setPath(result.chosen);
      showToast('info', DETECTED);
    },
  });
  const save = useWrite(api.CsvImport.SaveConfig);
  const commit = useStatementCommit(account.id, onClose);
  const preview = useQuery({
    ...previewQuery(account.id, path ?? '', record),
    enabled: step === 'preview' && path !== null,
    placeholderData: keepPreviousData,
  });
  const busy = detect.isPending || save.isPending || pick.isPending || commit.isPending;
  const blocked = amountWarning(form) !== null;
  const saveConfig = () => {
    save.mutate(record, { onSuccess: onClose });
  };
  // The import needs the mapping saved: the commit reads the account's own.
  const saveAndImport = (file: string) => {
    save.mutate(record, {
      onSuccess: () => {
        commit.mutate(file);
      },
    });
  };

  if (step === 'preview') {
    const summary = path === null ? undefined : preview.data?.summary;
    return (
      <DialogShell
        title="Test mapping"
        description="Upload a sample CSV. We'll show the first rows so you can verify your column mapping."
        primaryLabel={importing && summary ? importButtonLabel(summary) : 'Save configuration'}
        invalid={path === null || blocked || (importing && !summary)}
        busy={busy}
        busyLabel={commit.isPending ? 'Importing…' : undefined}
        onPrimary={() => {
          if (importing && path !== null) saveAndImport(path);
          else saveConfig();
        }}
        onClose={onClose}
        extraWide
        extraActions={
          <button
            type="button"
            className="button button--quiet"
            onClick={() => {
              setStep('config');
            }}
          >
            Back to config
          </button>
        }
      >
        <PreviewStep
          form={form}
          path={path}
          preview={path === null ? undefined : preview.data}
          currency={account.currency}
          importing={importing}
          picking={pick.isPending}
          onPickFile={() => {
            pick.mutate(undefined, {
              onSuccess: ({ chosen, format }) => {
                if (chosen === '') return;
                if (format === 'csv') setPath(chosen);
                else openStatement(chosen);
              },
            });
          }}
          onForgetFile={() => {
            setPath(null);
          }}
        />
        {commit.isPending && <ImportProgress accountId={account.id} />}
      </DialogShell>
    );
  }

  const toPreview = () => {
    setStep('preview');
  };
  return (
    <DialogShell
      title="Import configuration"
      description={`Configure how CSV exports for the ${account.name} account are shaped. Saved per-account.`}
      // Opened to import a statement, the way on is to check what it will store.
      primaryLabel={importing ? 'Test mapping' : 'Save configuration'}
      invalid={blocked}
      busy={busy}
      onPrimary={importing ? toPreview : saveConfig}
      onClose={onClose}
      wide
      extraActions={
        <button
          type="button"
          className="button"
          disabled={blocked}
          onClick={importing ? saveConfig : toPreview}
        >
          {importing ? 'Save configuration' : 'Test mapping'}
        </button>
      }
    >
      <ConfigStep
        form={form}
        // Said in the dialog rather than by a toast, which would cover the buttons to go on.
        {...(detected && statement !== undefined ? { detectedFrom: fileName(statement) } : {})}
        change={change}
        detecting={detect.isPending}
        onAutodetect={() => {
          detect.mutate();
        }}
      />
    </DialogShell>
  );
}
