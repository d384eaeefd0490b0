import { defineConfig } from 'vitest/config';

export default defineConfig({
  // JSX through esbuild directly; no React plugin (no fast refresh needed for an embedded UI).
  esbuild: { jsx: 'automatic' },
  build: {
    outDir: 'dist',
    assetsDir: 'assets',
    target: 'es2022',
    // Built files are embedded into the binary: keep them few and small.
    sourcemap: false,
    modulePreload: { polyfill: false },
    rollupOptions: {
      onwarn(warning, warn) {
        // Libraries mark entry points "use client" for server rendering; meaningless in one bundle.
        if (warning.code === 'MODULE_LEVEL_DIRECTIVE') return;
        warn(warning);
      },
    },
  },
  test: {
    // Pure logic runs in Node; files that need a DOM say so with `@vitest-environment jsdom`.
    environment: 'node',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['./src/test/setup.ts'],
    // A zone far from UTC so that date code that slips through Date/UTC conversions shows up.
    env: { TZ: 'America/Los_Angeles' },
    restoreMocks: true,
    unstubGlobals: true,
    // Component tests that type key by key in jsdom take seconds on a loaded two-core machine;
    // the default 5 s made them fail by time alone.
    testTimeout: 20_000,
  },
});
