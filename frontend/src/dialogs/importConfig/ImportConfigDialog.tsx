import './importConfig.css';
import { keepPreviousData, queryOptions, useMutation, useQuery } from '@tanstack/react-query';
import { useState } from 'react';
import { api } from '../../api/api';
import type { Account, ImportConfig } from '../../api/records';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { queryKeys } from '../../query/keys';
import { useWrite } from '../../query/useWrite';
import { showToast } from '../../toast/toastStore';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { ConfigStep } from './ConfigStep';
import {
  amountWarning,
  applyConfig,
  defaultImportForm,
  importRecord,
  type ImportForm,
} from './importForm';
import { PreviewStep } from './PreviewStep';

interface Props {
  account: Account;
  onClose: () => void;
}

/** Read afresh on every opening: nothing else shows the configuration. */
function savedConfigQuery(accountId: string) {
  return queryOptions({
    queryKey: queryKeys.importConfig(accountId),
    queryFn: () => api.CsvImport.GetConfig(accountId),
    gcTime: 0,
    staleTime: 0,
  });
}

function previewQuery(accountId: string, path: string, config: ImportConfig) {
  return queryOptions({
    queryKey: queryKeys.importPreview(accountId, path, config),
    queryFn: () => api.CsvImport.Preview(accountId, path, config),
    gcTime: 0,
    retry: false,
  });
}

/** The account's statement mapping: detected from a file, tried on it, and saved. */
export function ImportConfigDialog({ account, onClose }: Props) {
  const { numberFormat } = useDisplayFormats();
  const saved = useQuery(savedConfigQuery(account.id));
  // The form starts from the saved configuration, so it waits for it.
  if (saved.isPending) return null;
  const defaults = defaultImportForm(numberFormat);
  return (
    <ImportConfigEditor
      account={account}
      initial={saved.data ? applyConfig(defaults, saved.data) : defaults}
      onClose={onClose}
    />
  );
}

interface EditorProps extends Props {
  initial: ImportForm;
}

function ImportConfigEditor({ account, initial, onClose }: EditorProps) {
  const [form, setForm] = useState(initial);
  const [step, setStep] = useState<'config' | 'preview'>('config');
  const [path, setPath] = useState<string | null>(null);
  const record = importRecord(account.id, form);
  const change = (patch: Partial<ImportForm>) => {
    setForm((current) => ({ ...current, ...patch }));
  };

  const pick = useMutation({ mutationFn: () => api.CsvImport.PickFile() });
  const detect = useMutation({
    mutationFn: async () => {
      const chosen = await api.CsvImport.PickFile();
      // A cancelled file dialog changes nothing.
      if (chosen === '') return null;
      return { chosen, detected: await api.CsvImport.Autodetect(chosen, record) };
    },
    onSuccess: (result) => {
      if (!result) return;
      setForm((current) => applyConfig(current, result.detected));
      setPath(result.chosen);
      showToast('info', 'Settings detected from the file. Review the mapping, then test it.');
    },
  });
  const save = useWrite(api.CsvImport.SaveConfig);
  const preview = useQuery({
    ...previewQuery(account.id, path ?? '', record),
    enabled: step === 'preview' && path !== null,
    placeholderData: keepPreviousData,
  });
  const busy = detect.isPending || save.isPending || pick.isPending;
  const blocked = amountWarning(form) !== null;
  const saveConfig = () => {
    save.mutate(record, { onSuccess: onClose });
  };

  if (step === 'preview') {
    return (
      <DialogShell
        title="Test mapping"
        description="Upload a sample CSV. We'll show the first rows so you can verify your column mapping."
        primaryLabel="Save configuration"
        invalid={path === null || blocked}
        busy={busy}
        onPrimary={saveConfig}
        onClose={onClose}
        wide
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
          picking={pick.isPending}
          onPickFile={() => {
            pick.mutate(undefined, {
              onSuccess: (chosen) => {
                if (chosen !== '') setPath(chosen);
              },
            });
          }}
          onForgetFile={() => {
            setPath(null);
          }}
        />
      </DialogShell>
    );
  }

  return (
    <DialogShell
      title="Import configuration"
      description={`Configure how CSV exports for the ${account.name} account are shaped. Saved per-account.`}
      primaryLabel="Save configuration"
      invalid={blocked}
      busy={busy}
      onPrimary={saveConfig}
      onClose={onClose}
      wide
      extraActions={
        <button
          type="button"
          className="button"
          disabled={blocked}
          onClick={() => {
            setStep('preview');
          }}
        >
          Test mapping
        </button>
      }
    >
      <ConfigStep
        form={form}
        change={change}
        detecting={detect.isPending}
        onAutodetect={() => {
          detect.mutate();
        }}
      />
    </DialogShell>
  );
}
