import { shellStorage, type ShellStorage } from '../shell/storage';

export const THEME_DARK_KEY = 'theme-dark';
export const DARK_CLASS = 'dark';

/** "dark" and "light" are explicit; anything else (absent, "system", unknown) follows the OS. */
export function isDarkTheme(setting: string | undefined, systemPrefersDark: boolean): boolean {
  if (setting === 'dark') return true;
  if (setting === 'light') return false;
  return systemPrefersDark;
}

export function followsSystem(setting: string | undefined): boolean {
  return setting !== 'dark' && setting !== 'light';
}

/**
 * Switches the page's dark mode and remembers it, so that the next load can paint the right
 * theme before any script of ours has run.
 */
export function applyDarkMode(
  dark: boolean,
  root: HTMLElement = document.documentElement,
  storage: ShellStorage = shellStorage,
): void {
  root.classList.toggle(DARK_CLASS, dark);
  storage.set(THEME_DARK_KEY, dark ? '1' : '0').catch((reason: unknown) => {
    // Losing this only costs a flash of the other theme at the next start.
    console.warn('could not remember the theme', reason);
  });
}
