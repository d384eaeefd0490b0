import { useMutation } from '@tanstack/react-query';
import { api } from '../../api/api';
import { frameStore } from '../../frame/frameStore';
import { showToast } from '../../toast/toastStore';
import { importOutcome } from '../importResult/importResultText';

/**
 * Imports a statement into the account with its saved mapping (the screens re-read from the
 * change it announces), then says what it brought: a
 * toast, or the result dialog (in place of the dialog that started it) when rows could not be
 * read.
 */
export function useStatementCommit(accountId: string, onClose: () => void) {
  return useMutation({
    mutationFn: (path: string) => api.CsvImport.Commit(accountId, path),
    onSuccess: (result) => {
      const outcome = importOutcome(result);
      if (outcome.kind === 'dialog') {
        frameStore.openModal({ kind: 'import_result', result });
        return;
      }
      onClose();
      showToast(outcome.kind, outcome.msg);
    },
  });
}
