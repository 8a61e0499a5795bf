// The census of a built stage: each owning list's members by class, in list order, and the
// expected placement of a stage as a table of rows with their guards, which later classes join
// at their places.
#pragma once

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "objects/items/gems.h"
#include "objects/items/item_base.h"
#include "objects/terrain/breakables.h"
#include "objects/terrain/gates.h"
#include "world/effects/signs.h"

namespace census {

inline std::string className(const std::type_info& t)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(t.name());
}

// One list's classes, each run of one class written "Class*n" (n > 1), separated by spaces.
using ListCensus = std::vector<std::pair<std::string, std::string>>;  // (list, runs)

inline void appendRun(std::string& runs, int& n, const std::string& last)
{
    if (n == 0)
        return;
    if (!runs.empty())
        runs += ' ';
    runs += last + (n > 1 ? "*" + std::to_string(n) : "");
    n = 0;
}

// Compresses a sequence of class names into runs.
inline std::string runsOf(const std::vector<std::string>& classes)
{
    std::string runs, last;
    int n = 0;
    for (const std::string& c : classes) {
        if (c != last)
            appendRun(runs, n, last);
        last = c;
        ++n;
    }
    appendRun(runs, n, last);
    return runs;
}

// The sparkles of items lying on the floor and the flash of a special key are no rows of their
// own.
inline bool counted(const std::string& cls) { return cls != "EffectItem" && cls != "EffectItemPang"; }

template <class T>
std::vector<std::string> classesOf(T* head)
{
    std::vector<std::string> out;
    for (; head != nullptr; head = head->next)
        if (std::string c = className(typeid(*head)); counted(c))
            out.push_back(c);
    return out;
}

inline const char* const kLists[] = {"EffectList", "BackList", "ItemList", "EnemyList", "Enemy2List", "ControlList"};

// The five lists of drawn actors, in the order of kLists: visit(name, head).
template <class Visit>
void eachActorList(Visit&& visit)
{
    visit("EffectList", EffectList.head);
    visit("BackList", BackList.head);
    visit("ItemList", ItemList.head);
    visit("EnemyList", EnemyList.head);
    visit("Enemy2List", Enemy2List.head);
}

// Every owning list, the actor lists then ControlList: visit(name, head).
template <class Visit>
void eachList(Visit&& visit)
{
    eachActorList(visit);
    visit("ControlList", ControlList.head);
}

// The live lists now.
inline ListCensus live()
{
    ListCensus out;
    eachList([&](const char* list, auto* head) { out.emplace_back(list, runsOf(classesOf(head))); });
    return out;
}

// The members of `list` that are a T, in list order.
template <class T, class List>
std::vector<T*> membersOf(const List& list)
{
    std::vector<T*> out;
    for (auto* member = list.head; member != nullptr; member = member->next)
        if (auto* t = dynamic_cast<T*>(member))
            out.push_back(t);
    return out;
}

// How many members of `list` are a T that `pick` accepts.
template <class T, class List, class Pick>
int countOf(const List& list, Pick pick)
{
    int n = 0;
    for (T* t : membersOf<T>(list))
        n += pick(*t) ? 1 : 0;
    return n;
}

// The gates on EffectList that hold the heroes' arrival (door state 6).
inline std::vector<StageGate*> arrivalGates()
{
    std::vector<StageGate*> out;
    for (StageGate* gate : membersOf<StageGate>(EffectList))
        if (gate->DoorState == 6)
            out.push_back(gate);
    return out;
}

// A placement row: its class and list, how many, and the guard under which it is built.
struct Row {
    const char* cls;
    const char* list;
    int n = 1;
    std::function<bool()> guard = [] { return true; };
    int handed = -1;  // the flag byte its objects keep when it is none its guard tests
};

// What a table of rows builds under the present bytes, list by list.
inline ListCensus expected(const std::vector<Row>& rows)
{
    ListCensus out;
    for (const char* list : kLists) {
        std::vector<std::string> classes;
        for (const Row& r : rows)
            if (std::string(r.list) == list && r.guard())
                for (int i = 0; i < r.n; ++i)
                    classes.push_back(r.cls);
        out.emplace_back(list, runsOf(classes));
    }
    return out;
}

// Whether an object's class keeps a flag byte to clear when its one-shot happens, and the byte
// it was handed (nullptr: none).
template <class A>
std::pair<bool, char*> handedByte(A* actor)
{
    if (auto* item = dynamic_cast<ItemPickup*>(actor))
        return {true, item->Flag};
    if (auto* bonus = dynamic_cast<ItemBonus*>(actor))
        return {true, bonus->Flag};
    if (auto* scenery = dynamic_cast<Breakable*>(actor))
        return {true, scenery->Save};
    if (auto* sign = dynamic_cast<EffectArrowSign*>(actor))
        return {true, sign->Flag};
    return {false, nullptr};
}

// The bytes a row's guard tests: those whose flip alone (1 to 0 or 0 to 1) turns it off.
inline std::vector<int> guardBytes(const Row& row, char* flags, int count)
{
    std::vector<int> out;
    for (int b = 0; b < count; ++b) {
        const char was = flags[b];
        if (was != 0 && was != 1)
            continue;
        flags[b] = static_cast<char>(1 - was);
        if (!row.guard())
            out.push_back(b);
        flags[b] = was;
    }
    return out;
}

// Each object of a guarded row that keeps a flag byte other than one its guard tests (or than the
// row's own `handed` byte), as "Class: guard bytes g..., handed h" (h -1 when none or outside
// `flags`). Objects are matched to rows by list order, as the census lays them out.
inline std::vector<std::string> misHanded(const std::vector<Row>& rows, char* flags, int count)
{
    std::vector<std::string> out;
    eachActorList([&](const char* list, auto* head) {
        auto* member = head;
        const auto nextCounted = [&] {
            while (member != nullptr && !counted(className(typeid(*member))))
                member = member->next;
        };
        for (const Row& row : rows) {
            if (std::string(row.list) != list || !row.guard())
                continue;
            const std::vector<int> bytes = guardBytes(row, flags, count);
            for (int i = 0; i < row.n; ++i) {
                nextCounted();
                if (member == nullptr)
                    return;
                const auto [keeps, handed] = handedByte(member);
                const long at = handed != nullptr && handed >= flags && handed < flags + count ? handed - flags : -1;
                const bool right = row.handed >= 0 ? at == row.handed
                                                   : bytes.empty() || std::find(bytes.begin(), bytes.end(), at) != bytes.end();
                if (keeps && !right) {
                    std::string line = std::string(row.cls) + ": guard bytes";
                    for (int b : bytes)
                        line += " " + std::to_string(b);
                    out.push_back(line + ", handed " + std::to_string(at));
                }
                member = member->next;
            }
        }
    });
    return out;
}

}  // namespace census
