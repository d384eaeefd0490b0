import { frameStore } from '../frame/frameStore';

/** After the last profile was deleted: nothing to show until a new one exists. */
export function NoProfileScreen() {
  return (
    <div className="screen">
      <div className="screen__content">
        <section className="card screen-placeholder">
          <h1 className="screen-title__heading">No profiles yet</h1>
          <p>Add a profile to keep its accounts, budget and reports.</p>
          <div>
            <button
              type="button"
              className="button button--primary"
              onClick={() => {
                frameStore.openModal({ kind: 'edit_profile' });
              }}
            >
              Add profile
            </button>
          </div>
        </section>
      </div>
    </div>
  );
}
