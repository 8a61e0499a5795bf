#include "play/show_list.h"

#include "engine/actors/process_lists.h"
#include "heroes/player.h"

Showlist ShowList;

namespace {

// Stable merge of two ordered chains onto *link: on equal Y the first chain's actor comes
// first. Returns the link after the last merged actor.
Chipactor** merge(Chipactor* a, Chipactor* b, Chipactor** link) {
  while (a != nullptr && b != nullptr) {
    Chipactor*& from = b->Y < a->Y ? b : a;
    *link = from;
    link = &from->showNext;
    from = from->showNext;
  }
  *link = a != nullptr ? a : b;
  while (*link != nullptr) link = &(*link)->showNext;
  return link;
}

// Cuts the first n actors off *chain and returns them; *chain keeps the rest.
Chipactor* take(Chipactor** chain, int n) {
  Chipactor* first = *chain;
  Chipactor** link = chain;
  for (int i = 0; i < n && *link != nullptr; ++i) link = &(*link)->showNext;
  *chain = *link;
  *link = nullptr;
  return first;
}

// Bottom-up merge sort of a chain by Y; needs no memory beyond a few pointers.
Chipactor* sortByDepth(Chipactor* chain) {
  int count = 0;
  for (Chipactor* a = chain; a != nullptr; a = a->showNext) ++count;
  for (int width = 1; width < count; width *= 2) {
    Chipactor* sorted = nullptr;
    Chipactor** link = &sorted;
    while (chain != nullptr) {
      Chipactor* left = take(&chain, width);
      Chipactor* right = take(&chain, width);
      link = merge(left, right, link);
    }
    chain = sorted;
  }
  return chain;
}

}  // namespace

void Showlist::sortList() {
  // Gather in list order, then sort stably: the same chain as inserting the actors one by one,
  // in n log n instead of n squared.
  Chipactor* chain = nullptr;
  Chipactor** link = &chain;
  auto add = [&link](Chipactor* actor) {
    *link = actor;
    link = &actor->showNext;
  };
  for (Effectactor* a = EffectList.head; a != nullptr; a = a->next) add(a);
  for (Backactor* a = BackList.head; a != nullptr; a = a->next) add(a);
  for (Itemactor* a = ItemList.head; a != nullptr; a = a->next) add(a);
  for (Realactor* a = EnemyList.head; a != nullptr; a = a->next) add(a);
  for (Realactor* a = Enemy2List.head; a != nullptr; a = a->next) add(a);
  if (CPUIsLive && PlayerCPUPTR != nullptr) add(PlayerCPUPTR);
  if (FANIsLive && PlayerFANPTR != nullptr) add(PlayerFANPTR);
  *link = nullptr;
  head = sortByDepth(chain);
}

void Showlist::showList() {
  for (Chipactor* actor = head; actor != nullptr; actor = actor->showNext) actor->show();
}

void Showlist::insertSortActor(Chipactor* actor) {
  Chipactor** link = &head;
  while (*link != nullptr && (*link)->Y <= actor->Y) link = &(*link)->showNext;
  actor->showNext = *link;
  *link = actor;
}

void Showlist::insertSortActor2(Chipactor* actor) { insertSortActor(actor); }
