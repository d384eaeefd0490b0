import { ChartPie, ChevronRight, LayoutDashboard, PiggyBank } from 'lucide-react';
import { Collapsible } from 'radix-ui';
import { useState } from 'react';
import { frameStore, useFrame } from '../frameStore';
import { ALL_PROFILES } from '../view';
import { NavEntry } from './NavEntry';

/** Dashboard, Budget and the Reports group; the entry of the current view is highlighted. */
export function SidebarNav() {
  // The combined view shows whatever the view is: no entry is the current one there.
  const view = useFrame((state) => (state.activeProfileId === ALL_PROFILES ? null : state.view));
  const [reportsOpen, setReportsOpen] = useState(view?.kind === 'reports');
  // A shown report keeps its group open.
  const open = reportsOpen || view?.kind === 'reports';

  return (
    <nav className="sidebar-nav" aria-label="Screens">
      <ul className="sidebar-nav__list">
        <NavEntry
          icon={<LayoutDashboard size={16} aria-hidden="true" />}
          label="Dashboard"
          current={view?.kind === 'dashboard'}
          onSelect={() => {
            frameStore.setView({ kind: 'dashboard' });
          }}
        />
        <NavEntry
          icon={<PiggyBank size={16} aria-hidden="true" />}
          label="Budget"
          current={view?.kind === 'budget'}
          onSelect={() => {
            frameStore.setView({ kind: 'budget' });
          }}
        />
        <li>
          <Collapsible.Root open={open} onOpenChange={setReportsOpen}>
            <Collapsible.Trigger className="nav-entry nav-entry--group">
              <ChartPie size={16} aria-hidden="true" />
              Reports
              <ChevronRight size={14} aria-hidden="true" className="nav-entry__chevron" />
            </Collapsible.Trigger>
            <Collapsible.Content>
              <ul className="sidebar-nav__list sidebar-nav__list--nested">
                <NavEntry
                  label="Spending by Category"
                  current={view?.kind === 'reports'}
                  onSelect={() => {
                    frameStore.setView({ kind: 'reports', id: 'spending_by_category' });
                  }}
                />
              </ul>
            </Collapsible.Content>
          </Collapsible.Root>
        </li>
      </ul>
    </nav>
  );
}
