import { useMutation, useQuery } from '@tanstack/react-query';
import { useMemo, useRef, useState } from 'react';
import { api } from '../../api/api';
import type { AddChildPreview, Category } from '../../api/records';
import { PALETTE_COLORS, pickUnusedColor } from '../../format/colors';
import { useActiveProfileId } from '../../frame/useActiveProfile';
import { categoriesQuery } from '../../query/reads';
import { useWrite } from '../../query/useWrite';
import { ConfirmDialog } from '../../ui/dialog/ConfirmDialog';
import { DeleteButton } from '../../ui/dialog/DeleteButton';
import { DeleteConfirmation } from '../../ui/dialog/DeleteConfirmation';
import { DialogShell } from '../../ui/dialog/DialogShell';
import { ColorPalette } from '../../ui/fields/ColorPalette';
import { Field } from '../../ui/fields/Field';
import { TextInput } from '../../ui/fields/TextInput';
import { Combobox } from '../../ui/pickers/Combobox';
import { categoryDeleteItems } from './deleteItems';
import { groupConfirmation } from './groupConfirmation';
import { parentOptions, TOP_LEVEL } from './parentOptions';

interface Props {
  /** The category to edit; a new one without. */
  category?: Category;
  /** For a new category: the parent it goes under. */
  parentId?: string;
  onClose: () => void;
}

/**
 * A new category or an existing one's parent, name and colour. Putting a category under one
 * that holds data of its own turns that one into a group, which the user confirms first.
 */
export function CategoryDialog({ category, parentId, onClose }: Props) {
  const profileId = useActiveProfileId();
  const { data: categories = [] } = useQuery(categoriesQuery(profileId));
  const [parent, setParent] = useState(category ? category.parent_id : (parentId ?? null));
  const [name, setName] = useState(category?.name ?? '');
  const [color, setColor] = useState(
    () => category?.color ?? pickUnusedColor(categories.map((c) => c.color)),
  );
  // A subcategory's parent is already chosen: its name is what the user has to type.
  const nameRef = useRef<HTMLInputElement>(null);
  const parentChosen = !category && parentId !== undefined;
  const [groupPreview, setGroupPreview] = useState<AddChildPreview | null>(null);
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const options = useMemo(() => parentOptions(categories, category?.id), [categories, category]);
  const preview = useMutation({ mutationFn: (id: string) => api.Categories.PreviewAddChild(id) });
  const create = useWrite(api.Categories.Create);
  const update = useWrite(api.Categories.Update);
  const remove = useWrite((id: string) => api.Categories.Delete(id));
  const writing = create.isPending || update.isPending || remove.isPending;
  const busy = writing || preview.isPending;

  if (category && confirmingDelete) {
    return (
      <DeleteConfirmation
        title="Delete category?"
        sentence={`Permanently delete ${category.name}. This action cannot be undone.`}
        items={categoryDeleteItems(category, categories)}
        busy={busy}
        onDelete={() => {
          remove.mutate(category.id, { onSuccess: onClose });
        }}
        onBack={() => {
          setConfirmingDelete(false);
        }}
        onClose={onClose}
      />
    );
  }

  function write() {
    const fields = { name: name.trim(), color, ...(parent === null ? {} : { parent_id: parent }) };
    if (category) update.mutate({ id: category.id, ...fields }, { onSuccess: onClose });
    else create.mutate({ profile_id: profileId, ...fields }, { onSuccess: onClose });
  }

  function save() {
    const parentChanged = !category || category.parent_id !== parent;
    if (parent === null || !parentChanged) {
      write();
      return;
    }
    preview.mutate(parent, {
      onSuccess: (answer) => {
        if (answer.needs_confirm) setGroupPreview(answer);
        else write();
      },
    });
  }

  const group = groupPreview && groupConfirmation(groupPreview, groupPreview.parent_name);
  return (
    <>
      <DialogShell
        title={category ? 'Edit category' : 'Add category'}
        description={
          category
            ? `Update ${category.name}'s name, parent, or color.`
            : 'Create a top-level category or nest it under an existing one.'
        }
        primaryLabel={category ? 'Save changes' : 'Add category'}
        onPrimary={save}
        invalid={name.trim() === ''}
        busy={busy}
        onClose={onClose}
        onOpenAutoFocus={
          parentChosen
            ? (event) => {
                event.preventDefault();
                nameRef.current?.focus();
              }
            : undefined
        }
        extraActions={
          category && (
            <DeleteButton
              onClick={() => {
                setConfirmingDelete(true);
              }}
            />
          )
        }
      >
        <Field label="Parent category (optional)">
          <Combobox
            value={parent ?? TOP_LEVEL}
            onValueChange={(value) => {
              setParent(value === TOP_LEVEL ? null : value);
            }}
            options={options}
            placeholder="(Top Level)"
            searchPlaceholder="Search category…"
            emptyText="No category found."
          />
        </Field>
        <Field label="Name">
          <TextInput ref={nameRef} value={name} onValueChange={setName} />
        </Field>
        <Field label="Color" group>
          <ColorPalette colors={PALETTE_COLORS} value={color} onValueChange={setColor} />
        </Field>
      </DialogShell>
      {group && (
        <ConfirmDialog
          title={group.title}
          description={group.text}
          confirmLabel={category ? 'Move subcategory' : 'Create subcategory'}
          busy={writing}
          onConfirm={write}
          onCancel={() => {
            setGroupPreview(null);
          }}
        />
      )}
    </>
  );
}
