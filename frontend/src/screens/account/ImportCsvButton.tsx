import { useMutation } from '@tanstack/react-query';
import { useEffect } from 'react';
import { api } from '../../api/api';
import type { Account } from '../../api/records';
import { frameStore, useFrame } from '../../frame/frameStore';

/**
 * Picks a statement file for the account. With a saved mapping a confirmation shows what the
 * file will store before anything is imported; without one the import configuration opens with
 * the mapping detected from the file.
 */
export function ImportCsvButton({ account }: { account: Account }) {
  const choose = useMutation({
    mutationFn: async () => {
      const path = await api.CsvImport.PickFile();
      // A cancelled file dialog does nothing.
      if (path === '') return null;
      return { path, config: await api.CsvImport.GetConfig(account.id) };
    },
    onSuccess: (chosen) => {
      if (!chosen) return;
      const { path, config } = chosen;
      frameStore.openModal(
        config
          ? { kind: 'import_confirm', account, path, config }
          : { kind: 'import_config', account, path },
      );
    },
  });
  // An import asked for from elsewhere (the palette) starts as a click would.
  const requested = useFrame((state) => state.importRequest === account.id);
  useEffect(() => {
    if (!requested) return;
    frameStore.takeImportRequest();
    choose.mutate();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once per request
  }, [requested]);

  return (
    <button
      type="button"
      className="button"
      disabled={choose.isPending}
      onClick={() => {
        choose.mutate();
      }}
    >
      Import CSV
    </button>
  );
}
