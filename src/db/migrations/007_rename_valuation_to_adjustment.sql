-- Balance corrections are called adjustments.
UPDATE transactions SET kind = 'adjustment' WHERE kind = 'valuation';
