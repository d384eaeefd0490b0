import '@fontsource-variable/geist/wght.css';
import { QueryClientProvider } from '@tanstack/react-query';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { onReconnect } from './bridge/events';
import { initToken } from './bridge/token';
import { Root } from './frame/Root';
import { preloadScreens } from './frame/ScreenSwitch';
import { createQueryClient } from './query/queryClient';
import './styles/index.css';

initToken();
const queryClient = createQueryClient();
// The backend may have started again meanwhile, on a moved data folder: read everything anew.
onReconnect(() => {
  void queryClient.invalidateQueries();
});

const container = document.getElementById('root');
if (!container) throw new Error('index.html has no #root element');

createRoot(container).render(
  <StrictMode>
    <QueryClientProvider client={queryClient}>
      <Root />
    </QueryClientProvider>
  </StrictMode>,
);

// Well after the first screen, so that loading the other screens' code never delays it.
setTimeout(preloadScreens, 2000);
