import { ArrowLeftRight } from 'lucide-react';
import { useState } from 'react';
import { currencyDisplayName } from '../../format/currencyNames';
import { isCrypto } from '../../format/currencies';
import { useDisplayFormats } from '../../format/useDisplayFormats';
import { IconButton } from '../../ui/IconButton';
import { defaultDirection, rateFigureText, swapped } from './rateLines';

interface Props {
  code: string;
  base: string;
  /** One unit of `code` in the base currency. */
  value: number | undefined;
}

/** One currency: its code, its name and what one unit is worth, readable either way round. */
export function RateRow({ code, base, value }: Props) {
  const { numberFormat } = useDisplayFormats();
  const [flipped, setFlipped] = useState(false);
  const initial = defaultDirection(code, base, value);
  const shown = flipped ? swapped(initial) : initial;
  const from = shown.from.toUpperCase();
  const to = shown.to.toUpperCase();
  return (
    <li className="rate-row">
      <span className={isCrypto(code) ? 'badge rate-row__code--crypto' : 'badge'}>
        {code.toUpperCase()}
      </span>
      <span className="rate-row__name">{currencyDisplayName(code)}</span>
      <span className="rate-row__figure amount">
        1 {from} = {rateFigureText(shown.figure, numberFormat)} {to}
      </span>
      <IconButton
        label={`Show as 1 ${to} = … ${from}`}
        onClick={() => {
          setFlipped(!flipped);
        }}
      >
        <ArrowLeftRight size={14} aria-hidden="true" />
      </IconButton>
    </li>
  );
}
