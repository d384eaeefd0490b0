export interface TransactionLine {
  id: string;
  date: string;
  title: string;
  account: string;
  amount: string;
}

interface Props {
  lines: readonly TransactionLine[];
  /** Clicking a line, or Enter on it. */
  onChoose: (id: string) => void;
}

/** Transactions as a table of "Date", "Description", "Account" and "Amount" to choose from. */
export function TransactionTable({ lines, onChoose }: Props) {
  return (
    <table className="table">
      <thead>
        <tr>
          <th>Date</th>
          <th>Description</th>
          <th>Account</th>
          <th className="table__amount">Amount</th>
        </tr>
      </thead>
      <tbody>
        {lines.map((line) => (
          <tr
            key={line.id}
            className="table__row--action"
            tabIndex={0}
            onClick={() => {
              onChoose(line.id);
            }}
            onKeyDown={(event) => {
              if (event.key === 'Enter') onChoose(line.id);
            }}
          >
            <td>{line.date}</td>
            <td>{line.title}</td>
            <td>{line.account}</td>
            <td className="table__amount amount">{line.amount}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
