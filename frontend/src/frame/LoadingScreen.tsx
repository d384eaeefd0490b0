export function LoadingScreen() {
  return (
    <div className="loading-screen" role="status" data-testid="loading">
      Loading…
    </div>
  );
}
