import { useMutation } from '@tanstack/react-query';
import { LoaderCircle, Sparkles } from 'lucide-react';
import { IconButton } from '../IconButton';

interface Props {
  /** Its name and tooltip; says why it is disabled when it is. */
  label: string;
  disabled?: boolean;
  /** Asks the backend; null when history has nothing to propose. */
  suggest: () => Promise<string | null>;
  onSuggest: (categoryId: string) => void;
}

/** Proposes a category from history beside a category picker; nothing changes without one. */
export function SuggestButton({ label, disabled = false, suggest, onSuggest }: Props) {
  const run = useMutation({
    mutationFn: suggest,
    onSuccess: (id) => {
      if (id) onSuggest(id);
    },
  });
  return (
    <IconButton
      label={label}
      disabled={disabled || run.isPending}
      aria-busy={run.isPending}
      onClick={() => {
        run.mutate();
      }}
    >
      {run.isPending ? (
        <LoaderCircle size={15} className="spinner" aria-hidden="true" />
      ) : (
        <Sparkles size={15} aria-hidden="true" />
      )}
    </IconButton>
  );
}
