/**
 * For writes that change nothing the page has read: opening another program, or moving the data
 * folder, after which the program starts again and the page reconnects and reads everything anew.
 */
export const nothingToRefresh = (): Promise<void> => Promise.resolve();
