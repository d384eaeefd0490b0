interface Props {
  title: string;
  lead?: string;
}

/** A screen's heading with its one-line explanation. */
export function ScreenTitle({ title, lead }: Props) {
  return (
    <div className="screen-title">
      <h1 className="screen-title__heading">{title}</h1>
      {lead && <p className="screen-title__lead">{lead}</p>}
    </div>
  );
}
