import { useSyncExternalStore } from 'react';
import { toastStore as defaultStore, type ToastStore } from './toastStore';

export function Toaster({ store = defaultStore }: { store?: ToastStore }) {
  const toast = useSyncExternalStore(store.subscribe, store.get);
  if (!toast) return null;
  const isError = toast.kind === 'error';
  return (
    <div className="toast-layer">
      <div
        key={toast.id}
        className={isError ? 'toast toast--error' : 'toast'}
        role={isError ? 'alert' : 'status'}
        data-testid="toast"
        data-kind={toast.kind}
      >
        {toast.msg}
        {toast.action && (
          <button
            type="button"
            className="toast__action"
            onClick={() => {
              const { run } = toast.action ?? {};
              store.clear();
              run?.();
            }}
          >
            {toast.action.label}
          </button>
        )}
      </div>
    </div>
  );
}
