// The census of a built stage: each owning list's members by class, in list order, and the
// expected placement of a stage as a table of rows with their guards, which later classes join
// at their places.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/actors/enemy_control.h"
#include "engine/actors/process_lists.h"
#include "objects/terrain/gates.h"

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

}  // namespace census
