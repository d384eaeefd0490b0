import { useMutation } from '@tanstack/react-query';
import { useEffect } from 'react';
import { api } from '../../api/api';
import type { Account } from '../../api/records';
import { frameStore, useFrame } from '../../frame/frameStore';

/**
 * Picks a statement file for the account. A statement in one of the banks' own formats (OFX,
 * QIF, CAMT.053) needs no mapping: it opens what it will store at once. A CSV file with a saved
 * mapping does the same; without one the import configuration opens with the mapping detected
 * from the file. The file's content decides, whatever its name.
 */
export function ImportStatementButton({ account }: { account: Account }) {
  const choose = useMutation({
    mutationFn: async () => {
      const path = await api.CsvImport.PickFile();
      // A cancelled file dialog does nothing.
      if (path === '') return null;
      const format = await api.CsvImport.FileFormat(path);
      if (format !== 'csv') return { path, format, config: null };
      return { path, format, config: await api.CsvImport.GetConfig(account.id) };
    },
    onSuccess: (chosen) => {
      if (!chosen) return;
      const { path, format, config } = chosen;
      if (format !== 'csv') {
        frameStore.openModal({ kind: 'import_statement', account, path });
        return;
      }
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
      Import statement
    </button>
  );
}
