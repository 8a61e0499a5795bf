#include "heroes/items/item_select_screen.h"

#include <algorithm>
#include <new>

#include "engine/fatal.h"

char CPUItemFlag = 0;
char FANItemFlag = 0;

namespace {

constexpr int MaxAmount = 99;

// A ring of one entry.
ItemNode* newRing(char code)
{
    auto* node = new (std::nothrow) ItemNode{nullptr, nullptr, code, 0};
    checkMem(node);
    node->next = node->prev = node;
    return node;
}

void freeRing(ItemNode* start)
{
    if (start == nullptr) return;
    start->prev->next = nullptr;
    while (start != nullptr) {
        ItemNode* next = start->next;
        delete start;
        start = next;
    }
}

ItemNode* findFrom(ItemNode* current, char code)
{
    ItemNode* node = current;
    do {
        if (node->Code == code) return node;
        node = node->next;
    } while (node != current);
    return nullptr;
}

bool isKeyFiller(char code) { return code >= 66 && code <= 69; }

}  // namespace

ItemSelectScreen::ItemSelectScreen(char position, Player* owner)
    : BarX(position == 1 ? 80 : 240), BarY(190), Owner(owner)
{
    CurItem = ItemInsert = newRing(30);
    addItem(31, 0);
    CurKey = KeyInsert = newRing(50);
}

ItemSelectScreen::~ItemSelectScreen()
{
    freeRing(CurItem);
    freeRing(CurKey);
}

// Adds to the entry of the code, found from the selected entry on, or links a new entry in just
// before the insertion point, so new entries follow the ring's first entry, newest first. The
// bomb and mine states take one away with n = -1: that never makes an entry of its own, and no
// amount leaves 0..99 (its digits index the item sprites). Returns the entry, or nullptr.
ItemNode* ItemSelectScreen::addTo(ItemNode* current, ItemNode*& insert, char code, int8_t n)
{
    if (ItemNode* found = findFrom(current, code)) {
        found->Amount = static_cast<int8_t>(std::clamp(found->Amount + n, 0, MaxAmount));
        return found;
    }
    if (n < 0) return nullptr;
    auto* node = new (std::nothrow) ItemNode{insert, insert->prev, code, static_cast<int8_t>(std::min<int>(MaxAmount, n))};
    checkMem(node);
    insert->prev->next = node;
    insert->prev = node;
    insert = node;
    return node;
}

void ItemSelectScreen::addItem(char code, int8_t n) { addTo(CurItem, ItemInsert, code, n); }

void ItemSelectScreen::addKey(char code, int8_t n)
{
    ItemNode* node = addTo(CurKey, KeyInsert, code, n);
    if (node != nullptr && !isKeyFiller(node->Code)) CurKey = node;
}

int8_t ItemSelectScreen::getNumberItem(char code)
{
    const ItemNode* node = findFrom(CurItem, code);
    return node != nullptr ? node->Amount : 0;
}

int8_t ItemSelectScreen::getNumberKey(char code)
{
    const ItemNode* node = findFrom(CurKey, code);
    return node != nullptr ? node->Amount : 0;
}

// The bar itself comes with the hero items.
void ItemSelectScreen::process() {}
void ItemSelectScreen::process2() {}
void ItemSelectScreen::show() {}
char ItemSelectScreen::selectItem(char) { return 0; }
