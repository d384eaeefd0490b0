import { lazy, Suspense } from 'react';
import { DashboardScreen } from '../screens/dashboard/DashboardScreen';
import { NoProfileScreen } from '../screens/NoProfileScreen';
import { chooseScreen } from './chooseScreen';
import { useFrame } from './frameStore';
import { LoadingScreen } from './LoadingScreen';

// The dashboard is the first screen and ships with the page; the others load when first shown,
// or earlier, once the page is idle after its first screen (preloadScreens).
const screenModules = {
  account: () => import('../screens/account/AccountScreen'),
  asset: () => import('../screens/asset/AssetScreen'),
  budget: () => import('../screens/budget/BudgetScreen'),
  reports: () => import('../screens/reports/ReportsScreen'),
  settings: () => import('../screens/settings/SettingsScreen'),
  everyone: () => import('../screens/everyone/EveryoneScreen'),
  netWorthChart: () => import('../screens/everyone/NetWorthChart'),
};

const AccountScreen = lazy(() =>
  screenModules.account().then((m) => ({ default: m.AccountScreen })),
);
const AssetScreen = lazy(() => screenModules.asset().then((m) => ({ default: m.AssetScreen })));
const BudgetScreen = lazy(() => screenModules.budget().then((m) => ({ default: m.BudgetScreen })));
const ReportsScreen = lazy(() =>
  screenModules.reports().then((m) => ({ default: m.ReportsScreen })),
);
const SettingsScreen = lazy(() =>
  screenModules.settings().then((m) => ({ default: m.SettingsScreen })),
);
const EveryoneScreen = lazy(() =>
  screenModules.everyone().then((m) => ({ default: m.EveryoneScreen })),
);

/**
 * Loads every screen's code while the page has nothing else to do, so that a screen opened for
 * the first time waits only for its data (the combined view otherwise waited for its code, then
 * its data, then its chart's code, one after the other).
 */
export function preloadScreens(): void {
  const loadAll = () => {
    for (const load of Object.values(screenModules)) {
      load().catch(() => undefined); // a failed load is retried when the screen is shown
    }
  };
  if (typeof window.requestIdleCallback === 'function') {
    window.requestIdleCallback(loadAll, { timeout: 3000 });
  } else {
    setTimeout(loadAll, 1000);
  }
}

function CurrentScreen() {
  const activeId = useFrame((state) => state.activeProfileId);
  const view = useFrame((state) => state.view);
  const screen = chooseScreen(activeId, view);
  if (activeId === '' && screen.kind !== 'settings') return <NoProfileScreen />;
  switch (screen.kind) {
    case 'everyone':
      return <EveryoneScreen />;
    case 'dashboard':
      return <DashboardScreen />;
    case 'account':
      // Kept across accounts: the last header stays until the next one has been read.
      return <AccountScreen accountId={screen.id} />;
    case 'asset':
      return <AssetScreen key={screen.id} assetId={screen.id} />;
    case 'budget':
      return <BudgetScreen />;
    case 'reports':
      return <ReportsScreen />;
    case 'settings':
      return <SettingsScreen />;
  }
}

/** The main area: the screen the view rule picks. */
export function ScreenSwitch() {
  return (
    <Suspense fallback={<LoadingScreen />}>
      <CurrentScreen />
    </Suspense>
  );
}
