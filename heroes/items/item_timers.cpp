/*
 * Owns a hero's running timers as a singly linked list: new ones go in at the head, each pass
 * ticks them, and a timer whose process() returns 0 is unlinked and freed.
 */
#include "heroes/items/item_timers.h"

#include "heroes/player.h"

Itemtimelist::~Itemtimelist()
{
    while (head != nullptr) {
        Itemtime* timer = head;
        head = timer->next;
        delete timer;
    }
}

void Itemtimelist::initPosition(char position) { X = position == 1 ? 4 : 298; }

void Itemtimelist::addItemtime(Itemtime* timer)
{
    timer->next = head;
    head = timer;
}

void Itemtimelist::processList()
{
    // link addresses the pointer leading to the current timer, so removing the head needs no
    // special case.
    Itemtime** link = &head;
    while (*link != nullptr) {
        Itemtime* timer = *link;
        if (timer->process() != 0) {
            link = &timer->next;
            continue;
        }
        *link = timer->next;
        delete timer;
    }
}

void Itemtimelist::delList(Player* hero)
{
    hero->clearItemTimers();
    processList();
}

void Itemtimelist::showList()
{
    // The left block's icons run right from the bar's edge, the right block's run left.
    const int step = X < 100 ? 20 : -20;
    // With X = 298 the icons stand at 298, 278, 258.
    int x = X;
    for (Itemtime* timer = head; timer != nullptr; timer = timer->next) {
        timer->show(x);
        x += step;
    }
}
