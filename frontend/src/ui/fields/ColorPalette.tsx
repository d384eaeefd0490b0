import { Check } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { colorName } from '../../format/colorNames';
import { useFieldGroupIds } from './fieldContext';

interface Props {
  colors: readonly string[];
  value: string;
  onValueChange: (color: string) => void;
}

/** One colour out of a palette, as swatches; arrows move between them. */
export function ColorPalette({ colors, value, onValueChange }: Props) {
  return (
    <RadioGroup.Root
      className="palette"
      value={value}
      onValueChange={onValueChange}
      orientation="horizontal"
      loop
      {...useFieldGroupIds()}
    >
      {colors.map((color) => (
        <RadioGroup.Item
          key={color}
          value={color}
          className="palette__swatch"
          style={{ background: color }}
          aria-label={colorName(color)}
        >
          <RadioGroup.Indicator className="palette__check">
            <Check size={14} aria-hidden="true" />
          </RadioGroup.Indicator>
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}
