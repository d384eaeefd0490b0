import { useMutation } from '@tanstack/react-query';
import { api } from '../../api/api';
import { frameStore } from '../../frame/frameStore';
import { showToast } from '../../toast/toastStore';
import { importOutcome } from '../importResult/importResultText';

/**
 * Imports a statement into the account with its saved mapping (the screens re-read from the
 * change it announces), then says what it brought: a
 * toast, or the result dialog (in place of the dialog that started it) when rows could not be
 * read or transfers with the other accounts are proposed.
 */
export function useStatementCommit(accountId: string, onClose: () => void) {
  return useMutation({
    mutationFn: async (path: string) => {
      const result = await api.CsvImport.Commit(accountId, path);
      // The transfers between the new rows and the other accounts, proposed in the result.
      const proposals = result.import_id
        ? await api.TransferMatching.ForImport(result.import_id)
        : [];
      return { result, proposals };
    },
    onSuccess: ({ result, proposals }) => {
      const outcome = importOutcome(result, proposals.length);
      if (outcome.kind === 'dialog') {
        frameStore.openModal({ kind: 'import_result', result, proposals });
        return;
      }
      onClose();
      showToast(outcome.kind, outcome.msg);
    },
  });
}
