import { useMutation } from '@tanstack/react-query';

/**
 * A backend write. Its answer brings the change it made, which the page applies before the
 * write resolves: the screens showing that data have read it again by then. Failures show as
 * the error toast (see the query client) and are never retried.
 */
export function useWrite<Variables, Result>(write: (variables: Variables) => Promise<Result>) {
  return useMutation({
    // Only the variables: the write may be a bound operation, which takes exactly its arguments.
    mutationFn: (variables: Variables) => write(variables),
  });
}
