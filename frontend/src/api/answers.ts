/**
 * Where an answer holds lists and maps, written from the backend's records (operations.ts):
 * 'list' or 'map' of plain values, a record's name, or a list, map or optional value of one of
 * these.
 */
export type Shape = string | readonly ['list' | 'map' | 'optional', Shape];

export interface AnswerShapes {
  /** Per record, its keys whose values hold lists or maps. */
  records: Record<string, Record<string, Shape>>;
  /** Per operation ("Service.Method"), its answer, where that holds lists or maps. */
  operations: Record<string, Shape>;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function fill(value: unknown, shape: Shape, shapes: AnswerShapes): unknown {
  if (shape === 'list') return value ?? [];
  if (shape === 'map') return value ?? {};
  if (typeof shape === 'string') {
    // A record: one that may be null stays null.
    const fields = shapes.records[shape];
    if (!isObject(value) || fields === undefined) return value;
    for (const [key, inner] of Object.entries(fields)) value[key] = fill(value[key], inner, shapes);
    return value;
  }
  const [kind, inner] = shape;
  if (kind === 'optional') return value === null ? null : fill(value, inner, shapes);
  if (kind === 'list') {
    return Array.isArray(value) ? value.map((item: unknown) => fill(item, inner, shapes)) : [];
  }
  if (!isObject(value)) return {};
  for (const [key, item] of Object.entries(value)) value[key] = fill(item, inner, shapes);
  return value;
}

/**
 * The backend sends an empty list as null; the page takes every list as an array (and every
 * map as an object), so the answer gets them here, once, at the edge.
 */
export function fillAnswer(answer: unknown, operation: string, shapes: AnswerShapes): unknown {
  const shape = shapes.operations[operation];
  return shape === undefined ? answer : fill(answer, shape, shapes);
}
