export type ToastKind = 'info' | 'error';

/** A button in the toast that acts on what it says ("Redo" after an undo). */
export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  /** Distinguishes two toasts with the same text, so a repeat restarts the timer. */
  id: number;
  kind: ToastKind;
  msg: string;
  action?: ToastAction;
}

export const TOAST_DURATION_MS = 4000;

type Listener = () => void;

/** The one toast of the page: a new one replaces the old, and each hides 4 s after it appeared. */
export function createToastStore() {
  let current: Toast | null = null;
  let nextId = 1;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const listeners = new Set<Listener>();

  function emit() {
    for (const listener of [...listeners]) listener();
  }

  function clear() {
    clearTimeout(timer);
    timer = undefined;
    if (current === null) return;
    current = null;
    emit();
  }

  function show(kind: ToastKind, msg: string, action?: ToastAction) {
    clearTimeout(timer);
    current = action ? { id: nextId++, kind, msg, action } : { id: nextId++, kind, msg };
    timer = setTimeout(clear, TOAST_DURATION_MS);
    emit();
  }

  return {
    show,
    clear,
    get: (): Toast | null => current,
    subscribe: (listener: Listener): (() => void) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export type ToastStore = ReturnType<typeof createToastStore>;

export const toastStore: ToastStore = createToastStore();

export function showToast(kind: ToastKind, msg: string, action?: ToastAction): void {
  toastStore.show(kind, msg, action);
}
