-- Number notations are stored by name instead of by example.
UPDATE settings SET value = 'COMMA_DOT' WHERE key = 'number_format' AND value = '1,234.56';
UPDATE settings SET value = 'DOT_COMMA' WHERE key = 'number_format' AND value = '1.234,56';
UPDATE settings SET value = 'SPACE_COMMA' WHERE key = 'number_format' AND value = '1 234,56';
UPDATE import_configs SET number_format = 'COMMA_DOT' WHERE number_format = '1,234.56';
UPDATE import_configs SET number_format = 'DOT_COMMA' WHERE number_format = '1.234,56';
UPDATE import_configs SET number_format = 'SPACE_COMMA' WHERE number_format = '1 234,56';
INSERT OR IGNORE INTO settings (key, value) VALUES ('number_format', 'COMMA_DOT');
