import { Suspense } from 'react';
import { DashboardScreen } from '../screens/dashboard/DashboardScreen';
import { NoProfileScreen } from '../screens/NoProfileScreen';
import { chooseScreen } from './chooseScreen';
import { lazyWithPreload } from './lazyWithPreload';
import { preloadableDialogs } from './ModalHost';
import { useFrame } from './frameStore';
import { LoadingScreen } from './LoadingScreen';

// The dashboard is the first screen and ships with the page; the others load when first shown,
// or earlier, once the page is idle after its first screen (preloadScreens).
const screens = {
  account: lazyWithPreload(() =>
    import('../screens/account/AccountScreen').then((m) => m.AccountScreen),
  ),
  asset: lazyWithPreload(() => import('../screens/asset/AssetScreen').then((m) => m.AssetScreen)),
  budget: lazyWithPreload(() =>
    import('../screens/budget/BudgetScreen').then((m) => m.BudgetScreen),
  ),
  reports: lazyWithPreload(() =>
    import('../screens/reports/ReportsScreen').then((m) => m.ReportsScreen),
  ),
  settings: lazyWithPreload(() =>
    import('../screens/settings/SettingsScreen').then((m) => m.SettingsScreen),
  ),
  everyone: lazyWithPreload(() =>
    import('../screens/everyone/EveryoneScreen').then((m) => m.EveryoneScreen),
  ),
};
const AccountScreen = screens.account.Component;
const AssetScreen = screens.asset.Component;
const BudgetScreen = screens.budget.Component;
const ReportsScreen = screens.reports.Component;
const SettingsScreen = screens.settings.Component;
const EveryoneScreen = screens.everyone.Component;

/**
 * Loads every screen's and dialog's code while the page has nothing else to do, so that one
 * opened for the first time waits only for its data.
 */
export function preloadScreens(): void {
  const loadAll = () => {
    for (const { preload } of [...Object.values(screens), ...preloadableDialogs]) {
      preload().catch(() => undefined); // tried again when it is opened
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
      return <AccountScreen accountId={screen.id} found={screen.found} />;
    case 'asset':
      return <AssetScreen key={screen.id} assetId={screen.id} />;
    case 'budget':
      // A month chosen from elsewhere (the palette) starts the screen afresh on that month.
      return (
        <BudgetScreen
          key={screen.month ? `${screen.month.year}-${screen.month.month}` : 'current'}
          initialMonth={screen.month}
        />
      );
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
