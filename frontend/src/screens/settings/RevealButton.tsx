import { api } from '../../api/api';
import { useWrite } from '../../query/useWrite';

/** Opens the file manager at the database: "Show in Files" on this platform. */
export function RevealButton() {
  const reveal = useWrite(() => api.App.RevealDb());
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
