import { lazy, Suspense } from 'react';
import { DashboardScreen } from '../screens/dashboard/DashboardScreen';
import { NoProfileScreen } from '../screens/NoProfileScreen';
import { chooseScreen } from './chooseScreen';
import { useFrame } from './frameStore';
import { LoadingScreen } from './LoadingScreen';

// The dashboard is the first screen and ships with the page; the others load when first shown.
const AccountScreen = lazy(() =>
  import('../screens/account/AccountScreen').then((m) => ({ default: m.AccountScreen })),
);
const AssetScreen = lazy(() =>
  import('../screens/asset/AssetScreen').then((m) => ({ default: m.AssetScreen })),
);
const BudgetScreen = lazy(() =>
  import('../screens/budget/BudgetScreen').then((m) => ({ default: m.BudgetScreen })),
);
const ReportsScreen = lazy(() =>
  import('../screens/reports/ReportsScreen').then((m) => ({ default: m.ReportsScreen })),
);
const SettingsScreen = lazy(() =>
  import('../screens/settings/SettingsScreen').then((m) => ({ default: m.SettingsScreen })),
);
const EveryoneScreen = lazy(() =>
  import('../screens/everyone/EveryoneScreen').then((m) => ({ default: m.EveryoneScreen })),
);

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
