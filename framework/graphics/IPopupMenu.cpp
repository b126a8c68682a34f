/*
 * Keeps a popup menu's item list: insertion, removal and lookup by index, numbered display text,
 * check and enable state, and running the menu's function. Each method that takes an index checks
 * its range first, so an index that names no item gives null, empty text, false or no change.
 */
#include "framework/graphics/IPopupMenu.h"

int IPopupMenu::AddItem(const std::string& text, int index, int flags)
{
  return AddItem(Item(text, flags), index);
}

int IPopupMenu::AddItem(const Item& item, int index)
{
  // A negative index, or one equal to or past NItems, falls through to an append, so -1 means the
  // end.
  if (index >= 0 && index < NItems())
  {
    mItems.insert(mItems.begin() + index, item);
    return index;
  }
  mItems.push_back(item);
  return NItems() - 1;
}

void IPopupMenu::RemoveItem(int index)
{
  if (index >= 0 && index < NItems())
    mItems.erase(mItems.begin() + index);
}

IPopupMenu::Item* IPopupMenu::GetItem(int index)
{
  if (index < 0 || index >= NItems())
    return nullptr;
  return &mItems[static_cast<std::size_t>(index)];
}

const IPopupMenu::Item* IPopupMenu::GetItem(int index) const
{
  if (index < 0 || index >= NItems())
    return nullptr;
  return &mItems[static_cast<std::size_t>(index)];
}

std::string IPopupMenu::GetItemText(int index) const
{
  const Item* pItem = GetItem(index);
  return pItem ? pItem->GetText() : std::string();
}

std::string IPopupMenu::GetItemDisplayText(int index) const
{
  const Item* pItem = GetItem(index);
  if (!pItem)
    return std::string();
  if (mPrefix == kNoPrefix || !pItem->IsChoosable())
    return pItem->GetText();
  // Counts choosable items up to and including this one: with a title at 0 and entries at 1 and 2,
  // item 2 shows as "2: " and its text under the colon prefix.
  int number = 0;
  for (int i = 0; i <= index; ++i)
  {
    if (mItems[static_cast<std::size_t>(i)].IsChoosable())
      ++number;
  }
  return std::to_string(number) + (mPrefix == kDotPrefix ? ". " : ": ") + pItem->GetText();
}

void IPopupMenu::CheckItem(int index, bool checked)
{
  if (Item* pItem = GetItem(index))
    pItem->SetChecked(checked);
}

void IPopupMenu::CheckItemAlone(int index)
{
  // An index that names no item unchecks every item.
  for (int i = 0; i < NItems(); ++i)
    mItems[static_cast<std::size_t>(i)].SetChecked(i == index);
}

bool IPopupMenu::IsItemChecked(int index) const
{
  const Item* pItem = GetItem(index);
  return pItem && pItem->IsChecked();
}

void IPopupMenu::EnableItem(int index, bool enabled)
{
  if (Item* pItem = GetItem(index))
    pItem->SetEnabled(enabled);
}

void IPopupMenu::ExecFunction()
{
  if (mFunction)
    mFunction(this);
}

void IPopupMenu::Clear(bool resetEverything)
{
  mItems.clear();
  // The choice is reset because the index it held no longer names an item.
  mChosenItemIdx = -1;
  if (resetEverything)
  {
    mPrefix = kNoPrefix;
    mMultiCheck = false;
  }
}
