import currencyNames from './data/currency-names.json';

/** Offered when choosing the currency of an account or asset. */
export const FIAT_CODES: readonly string[] = [
  'aed',
  'afn',
  'all',
  'amd',
  'ang',
  'aoa',
  'ars',
  'aud',
  'awg',
  'azn',
  'bam',
  'bbd',
  'bdt',
  'bgn',
  'bhd',
  'bif',
  'bmd',
  'bnd',
  'bob',
  'brl',
  'bsd',
  'btn',
  'bwp',
  'byn',
  'bzd',
  'cad',
  'cdf',
  'chf',
  'clp',
  'cny',
  'cop',
  'crc',
  'cup',
  'cve',
  'czk',
  'djf',
  'dkk',
  'dop',
  'dzd',
  'egp',
  'ern',
  'etb',
  'eur',
  'fjd',
  'fkp',
  'gbp',
  'gel',
  'ghs',
  'gip',
  'gmd',
  'gnf',
  'gtq',
  'gyd',
  'hkd',
  'hnl',
  'htg',
  'huf',
  'idr',
  'ils',
  'inr',
  'iqd',
  'irr',
  'isk',
  'jmd',
  'jod',
  'jpy',
  'kes',
  'kgs',
  'khr',
  'kmf',
  'kpw',
  'krw',
  'kwd',
  'kyd',
  'kzt',
  'lak',
  'lbp',
  'lkr',
  'lrd',
  'lsl',
  'lyd',
  'mad',
  'mdl',
  'mga',
  'mkd',
  'mmk',
  'mnt',
  'mop',
  'mru',
  'mur',
  'mvr',
  'mwk',
  'mxn',
  'myr',
  'mzn',
  'nad',
  'ngn',
  'nio',
  'nok',
  'npr',
  'nzd',
  'omr',
  'pab',
  'pen',
  'pgk',
  'php',
  'pkr',
  'pln',
  'pyg',
  'qar',
  'ron',
  'rsd',
  'rub',
  'rwf',
  'sar',
  'sbd',
  'scr',
  'sdg',
  'sek',
  'sgd',
  'shp',
  'sle',
  'sos',
  'srd',
  'ssp',
  'stn',
  'svc',
  'syp',
  'szl',
  'thb',
  'tjs',
  'tmt',
  'tnd',
  'top',
  'try',
  'ttd',
  'twd',
  'tzs',
  'uah',
  'ugx',
  'usd',
  'uyu',
  'uzs',
  'ved',
  'ves',
  'vnd',
  'vuv',
  'wst',
  'xaf',
  'xag',
  'xau',
  'xcd',
  'xdr',
  'xof',
  'xpd',
  'xpf',
  'xpt',
  'yer',
  'zar',
  'zmw',
  'zwg',
];

/** Offered for crypto accounts, with the names we show for them. */
export const CRYPTO_NAMES: Readonly<Record<string, string>> = {
  ada: 'Cardano',
  avax: 'Avalanche',
  bch: 'Bitcoin Cash',
  bnb: 'BNB',
  btc: 'Bitcoin',
  dai: 'Dai',
  doge: 'Dogecoin',
  dot: 'Polkadot',
  etc: 'Ethereum Classic',
  eth: 'Ethereum',
  icp: 'Internet Computer',
  leo: 'LEO Token',
  link: 'Chainlink',
  ltc: 'Litecoin',
  near: 'NEAR Protocol',
  pol: 'Polygon',
  shib: 'Shiba Inu',
  sol: 'Solana',
  trx: 'TRON',
  uni: 'Uniswap',
  usdc: 'USD Coin',
  usdt: 'Tether',
  xrp: 'XRP',
};

export const CRYPTO_CODES: readonly string[] = Object.keys(CRYPTO_NAMES);

export const ONBOARDING_CURRENCIES: readonly string[] = ['usd', 'eur', 'gbp', 'jpy', 'chf'];

export const BASE_CURRENCY_CHOICES: readonly string[] = ['btc', 'chf', 'eur', 'gbp', 'jpy', 'usd'];

export function isCrypto(code: string): boolean {
  return Object.hasOwn(CRYPTO_NAMES, code.toLowerCase());
}

/** Decimals an amount in this currency may carry: 8 for crypto, 2 for everything else. */
export function currencyDecimals(code: string): number {
  return isCrypto(code) ? 8 : 2;
}

let displayNames: Intl.DisplayNames | undefined;

function platformName(upper: string): string | undefined {
  displayNames ??= new Intl.DisplayNames(['en'], { type: 'currency', fallback: 'none' });
  try {
    return displayNames.of(upper);
  } catch {
    // Not a well-formed ISO code (e.g. a four-letter ticker).
    return undefined;
  }
}

const names: Readonly<Record<string, string>> = currencyNames;

/** Crypto names first, then the platform's English name, then our own table, then the code. */
export function currencyDisplayName(code: string): string {
  const lower = code.toLowerCase();
  const upper = code.toUpperCase();
  return CRYPTO_NAMES[lower] ?? platformName(upper) ?? names[lower] ?? upper;
}
