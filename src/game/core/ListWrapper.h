// A list that is saved as the JSON object {"Items": [...]}.
#pragma once

#include "engine/core/Fields.h"

template <class T>
struct ListWrapper {
    std::vector<T> Items;

    const std::vector<T>& ToList() const { return Items; }

    using ListedClass = ListWrapper;
    static const Class& StaticClass() {
        static const Class& described = *new Class("ListWrapper", {}, {FIELD(Items)});
        return described;
    }
};
