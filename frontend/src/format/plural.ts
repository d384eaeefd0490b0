/** A count with its noun in the right number: "1 transaction", "0 transactions", "2 categories". */
export function countOf(n: number, one: string, many = `${one}s`): string {
  return `${n} ${n === 1 ? one : many}`;
}
