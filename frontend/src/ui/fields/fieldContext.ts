import { createContext, useContext } from 'react';

export interface FieldIds {
  id: string;
  labelId: string;
  /** The hint's id when the field has one. */
  describedBy: string | undefined;
}

export const FieldContext = createContext<FieldIds | null>(null);

/** The id and description a control inside a `Field` takes, so its label and hint name it. */
export function useFieldIds(): { id?: string; 'aria-describedby'?: string } {
  const ids = useContext(FieldContext);
  return ids ? { id: ids.id, 'aria-describedby': ids.describedBy } : {};
}

/** For a group of controls, which a label cannot point at: named by the label's id instead. */
export function useFieldGroupIds(): { 'aria-labelledby'?: string; 'aria-describedby'?: string } {
  const ids = useContext(FieldContext);
  return ids ? { 'aria-labelledby': ids.labelId, 'aria-describedby': ids.describedBy } : {};
}
