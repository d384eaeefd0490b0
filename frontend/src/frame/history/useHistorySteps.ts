import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { api } from '../../api/api';
import { queryKeys } from '../../query/keys';
import { showToast } from '../../toast/toastStore';

export const historyQuery = queryOptions({
  queryKey: queryKeys.history(),
  queryFn: () => api.History.State(),
  // Every write, undo and redo marks it stale (applyChange); nothing else moves it.
  staleTime: Infinity,
});

/**
 * The undo history as the header and the keyboard use it: the labels of the step an undo and a
 * redo would replay, and the two actions. Each shows what it did in the toast, with the way
 * back ("Undone: Add transaction “Coffee”" with "Redo"); a step that can no longer be undone
 * shows the backend's message as the error toast.
 */
export function useHistorySteps() {
  const client = useQueryClient();
  const { data } = useQuery(historyQuery);
  const settle = () => client.invalidateQueries({ queryKey: queryKeys.history() });
  const undo = useMutation({
    mutationFn: () => api.History.Undo(),
    onSuccess: (label) => {
      showToast('info', `Undone: ${label}`, {
        label: 'Redo',
        run: () => {
          redo.mutate();
        },
      });
    },
    onSettled: settle,
  });
  const redo = useMutation({
    mutationFn: () => api.History.Redo(),
    onSuccess: (label) => {
      showToast('info', `Redone: ${label}`, {
        label: 'Undo',
        run: () => {
          undo.mutate();
        },
      });
    },
    onSettled: settle,
  });
  const busy = undo.isPending || redo.isPending;
  const undoLabel = data?.undo_label ?? null;
  const redoLabel = data?.redo_label ?? null;
  return {
    undoLabel,
    redoLabel,
    /** Takes back the latest step, unless there is none or one is being replayed. */
    undo: () => {
      if (!busy && undoLabel !== null) undo.mutate();
    },
    redo: () => {
      if (!busy && redoLabel !== null) redo.mutate();
    },
  };
}
