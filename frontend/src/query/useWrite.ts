import { useMutation, useQueryClient, type QueryClient } from '@tanstack/react-query';

/**
 * A backend write that marks its cache group stale once it has succeeded; the screens showing
 * that data then read it again. Failures show as the error toast (see the query client) and
 * are never retried.
 */
export function useWrite<Variables, Result>(
  write: (variables: Variables) => Promise<Result>,
  invalidate: (client: QueryClient) => Promise<void>,
) {
  const client = useQueryClient();
  return useMutation({
    // Only the variables: the write may be a bound operation, which takes exactly its arguments.
    mutationFn: (variables: Variables) => write(variables),
    onSuccess: () => invalidate(client),
  });
}
