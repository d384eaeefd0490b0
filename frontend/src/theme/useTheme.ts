import { useEffect } from 'react';
import { applyDarkMode, followsSystem, isDarkTheme } from './theme';

const DARK_QUERY = '(prefers-color-scheme: dark)';

/**
 * Applies the `theme` setting once it is known (`ready`); until then the theme painted from
 * storage stays, so a dark page does not flash light while settings load. A "system" theme
 * keeps following the OS for as long as it is in force.
 */
export function useTheme(setting: string | undefined, ready: boolean): void {
  useEffect(() => {
    if (!ready) return;
    const media = typeof window.matchMedia === 'function' ? window.matchMedia(DARK_QUERY) : null;
    applyDarkMode(isDarkTheme(setting, media?.matches ?? false));
    if (!media || !followsSystem(setting)) return;
    const onChange = () => {
      applyDarkMode(media.matches);
    };
    media.addEventListener('change', onChange);
    return () => {
      media.removeEventListener('change', onChange);
    };
  }, [setting, ready]);
}
