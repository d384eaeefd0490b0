import { api } from '../../api/api';
import { invalidateNothing } from '../../query/invalidation';
import { useWrite } from '../../query/useWrite';

/** Opens the file manager at the database: "Show in Files" on this platform. */
export function RevealButton() {
  const reveal = useWrite(() => api.App.RevealDb(), invalidateNothing);
  return (
    <button
      type="button"
      className="button"
      disabled={reveal.isPending}
      onClick={() => {
        reveal.mutate(undefined);
      }}
    >
      Show in Files
    </button>
  );
}
