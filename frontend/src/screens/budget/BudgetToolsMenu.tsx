import { useMutation } from '@tanstack/react-query';
import { ChevronDown } from 'lucide-react';
import { DropdownMenu } from 'radix-ui';
import { useState } from 'react';
import { showToast } from '../../toast/toastStore';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import type { BudgetTool } from './budgetTools';
import { returnFocusUnlessMovedOn } from '../../ui/focusMovedOn';

/** The menu of whole-month budget fills; most ask first, each ends with a toast. */
export function BudgetToolsMenu({ tools }: { tools: readonly BudgetTool[] }) {
  const [asking, setAsking] = useState<BudgetTool | null>(null);
  const run = useMutation({
    mutationFn: (tool: BudgetTool) => tool.run(),
    onSuccess: (_result, tool) => {
      showToast('info', tool.done);
    },
    onSettled: () => {
      setAsking(null);
    },
  });

  return (
    <>
      {/* Not modal: hiding the rest of the page from assistive technology would also hide
          the focusable controls behind the menu without taking them out of the tab order. */}
      <DropdownMenu.Root modal={false}>
        <DropdownMenu.Trigger asChild>
          <button type="button" className="button button--with-icon" disabled={run.isPending}>
            Budget tools
            <ChevronDown size={15} aria-hidden="true" />
          </button>
        </DropdownMenu.Trigger>
        <DropdownMenu.Portal>
          <DropdownMenu.Content
            className="popover tools-menu"
            align="end"
            sideOffset={4}
            // A tool's confirmation has the focus by then; the menu's button does not take it.
            onCloseAutoFocus={returnFocusUnlessMovedOn}
          >
            {tools.map((tool) => (
              <DropdownMenu.Item
                key={tool.label}
                className={tool.destructive ? 'tools-menu__item negative' : 'tools-menu__item'}
                disabled={tool.disabled}
                onSelect={() => {
                  if (tool.confirm) setAsking(tool);
                  else run.mutate(tool);
                }}
              >
                <span className="tools-menu__label">{tool.label}</span>
                <span className="tools-menu__hint">{tool.hint}</span>
              </DropdownMenu.Item>
            ))}
          </DropdownMenu.Content>
        </DropdownMenu.Portal>
      </DropdownMenu.Root>
      {asking?.confirm && (
        <ConfirmDialog
          title={asking.confirm.title}
          description={asking.confirm.description}
          confirmLabel={asking.confirm.confirmLabel}
          destructive={asking.destructive}
          busy={run.isPending}
          onConfirm={() => {
            run.mutate(asking);
          }}
          onCancel={() => {
            setAsking(null);
          }}
        />
      )}
    </>
  );
}
