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

#include "engine/enemy_control.h"
#include "engine/process_lists.h"

namespace census {

inline std::string className(const std::type_info& t)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(t.name());
}

// One list's classes, each run of one class written "Class*n" (n > 1), separated by spaces.
using ListCensus = std::vector<std::pair<std::string, std::string>>;  // (list, runs)

inline void appendRun(std::string& runs, const std::string& cls, int& n, std::string& last)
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
            appendRun(runs, c, n, last);
        last = c;
        ++n;
    }
    appendRun(runs, last, n, last);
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

// The live lists now.
inline ListCensus live()
{
    return {{"EffectList", runsOf(classesOf(EffectList.head))},
            {"BackList", runsOf(classesOf(BackList.head))},
            {"ItemList", runsOf(classesOf(ItemList.head))},
            {"EnemyList", runsOf(classesOf(EnemyList.head))},
            {"Enemy2List", runsOf(classesOf(Enemy2List.head))},
            {"ControlList", runsOf(classesOf(ControlList.head))}};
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
