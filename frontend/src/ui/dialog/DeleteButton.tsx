/** The footer's "Delete" of a record dialog: it switches the dialog to its confirmation. */
export function DeleteButton({ onClick }: { onClick: () => void }) {
  return (
    <button type="button" className="button button--quiet-danger" onClick={onClick}>
      Delete
    </button>
  );
}
