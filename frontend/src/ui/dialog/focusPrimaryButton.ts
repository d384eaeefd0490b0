/**
 * For a dialog's onOpenAutoFocus when it has no field to fill: the focus goes to its primary
 * button, so Enter does what the dialog is for.
 */
export function focusPrimaryButton(event: Event): void {
  event.preventDefault();
  const content = event.currentTarget;
  if (content instanceof HTMLElement) {
    content.querySelector<HTMLButtonElement>('button[type="submit"]')?.focus();
  }
}
