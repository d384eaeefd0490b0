-- Start-up snapshots can be switched off.
INSERT OR IGNORE INTO settings (key, value) VALUES ('auto_snapshot_enabled', 'true');
