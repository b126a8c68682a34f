#pragma once

#include <functional>
#include <string>
#include <vector>

class IPopupMenu;

// Called with the menu once the user has chosen an item.
using IPopupFunction = std::function<void(IPopupMenu* pMenu)>;

// A flat popup menu: a list of items (text entries, separators and titles), a chosen item index
// (-1 until a choice is made; separators and titles count as items) and the function run on a
// choice. Items are held by value.
class IPopupMenu
{
public:
  class Item
  {
  public:
    enum Flags
    {
      kNoFlags = 0,
      kDisabled = 1 << 0,
      kTitle = 1 << 1,
      kChecked = 1 << 2,
      kSeparator = 1 << 3
    };

    explicit Item(const std::string& text, int flags = kNoFlags, int tag = -1) : mText(text), mFlags(flags), mTag(tag) {}

    const std::string& GetText() const { return mText; }
    void SetText(const std::string& text) { mText = text; }
    int GetFlags() const { return mFlags; }
    int GetTag() const { return mTag; }
    void SetTag(int tag) { mTag = tag; }

    bool IsSeparator() const { return (mFlags & kSeparator) != 0; }
    bool IsTitle() const { return (mFlags & kTitle) != 0; }
    bool IsChecked() const { return (mFlags & kChecked) != 0; }
    bool GetEnabled() const { return (mFlags & kDisabled) == 0; }
    // Only enabled text entries can be chosen: not separators, not titles.
    bool IsChoosable() const { return GetEnabled() && !IsSeparator() && !IsTitle(); }

    void SetChecked(bool checked) { SetFlag(kChecked, checked); }
    void SetEnabled(bool enabled) { SetFlag(kDisabled, !enabled); }
    void SetTitle(bool title) { SetFlag(kTitle, title); }

    bool operator==(const Item& other) const { return mText == other.mText && mFlags == other.mFlags && mTag == other.mTag; }

  private:
    void SetFlag(int flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }

    std::string mText;
    int mFlags = kNoFlags;
    int mTag = -1;
  };

  // Item numbering shown before each choosable item's text: none, "1: " or "1. ".
  enum EPrefix
  {
    kNoPrefix = 0,
    kColonPrefix = 1,
    kDotPrefix = 2
  };

  explicit IPopupMenu(const std::string& rootTitle = "", int prefix = kNoPrefix, bool multiCheck = false)
    : mRootTitle(rootTitle), mPrefix(prefix), mMultiCheck(multiCheck)
  {
  }

  // Appends an item (or inserts it before index when index is a valid position) and returns its
  // index.
  int AddItem(const std::string& text, int index = -1, int flags = Item::kNoFlags);
  int AddItem(const Item& item, int index = -1);
  int AddSeparator(int index = -1) { return AddItem(Item("", Item::kSeparator), index); }
  int AddTitle(const std::string& text, int index = -1) { return AddItem(Item(text, Item::kTitle), index); }
  void RemoveItem(int index);

  int NItems() const { return static_cast<int>(mItems.size()); }
  // Null for an index that names no item.
  Item* GetItem(int index);
  const Item* GetItem(int index) const;
  // The item's text, empty for an index that names no item.
  std::string GetItemText(int index) const;
  // The text a menu shows for the item, with the numbering prefix when one is set (choosable items
  // are numbered from 1, in order).
  std::string GetItemDisplayText(int index) const;

  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }
  int GetChosenItemIdx() const { return mChosenItemIdx; }
  const Item* GetChosenItem() const { return GetItem(mChosenItemIdx); }

  void CheckItem(int index, bool checked);
  // Checks the item and unchecks every other one.
  void CheckItemAlone(int index);
  bool IsItemChecked(int index) const;
  void EnableItem(int index, bool enabled);

  const std::string& GetRootTitle() const { return mRootTitle; }
  void SetRootTitle(const std::string& title) { mRootTitle = title; }
  int GetPrefix() const { return mPrefix; }
  void SetPrefix(int prefix) { mPrefix = prefix; }
  bool GetMultiCheck() const { return mMultiCheck; }
  void SetMultiCheck(bool multiCheck) { mMultiCheck = multiCheck; }

  void SetFunction(const IPopupFunction& function) { mFunction = function; }
  const IPopupFunction& GetFunction() const { return mFunction; }
  // Runs the menu's function with this menu, if it has one.
  void ExecFunction();

  // Removes every item and the choice; with resetEverything also switches numbering and
  // multi-check off. The title and the function stay.
  void Clear(bool resetEverything = true);

private:
  std::string mRootTitle;
  int mPrefix = kNoPrefix;
  bool mMultiCheck = false;
  int mChosenItemIdx = -1;
  std::vector<Item> mItems;
  IPopupFunction mFunction;
};
