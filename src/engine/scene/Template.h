// A tree of nodes and components authored in content/ (docs/CONTENT.md), ready to be cloned into a scene:
//
//     Ref<Node> row = Instantiate(rowTemplate, list);
//     Ref<RankRow> row = Instantiate<RankRow>(rowTemplate, list);
//
// Template is a cheap shared handle, and a field type that is written as a path. It may be empty.
#pragma once

#include "engine/scene/Node.h"

#include <memory>

// The asset behind a Template. Its prototype lives as long as it does; the clones do not depend on it.
class TemplateData {
public:
    explicit TemplateData(Ref<Node> prototype, std::string path = {});
    TemplateData(const TemplateData&) = delete;
    TemplateData& operator=(const TemplateData&) = delete;
    ~TemplateData();

    std::string path;
    Ref<Node> prototype;
};

class Template {
public:
    Template() = default;
    Template(std::nullptr_t) {}
    Template(std::shared_ptr<TemplateData> data) : data(std::move(data)) {}
    // By its full asset path. A missing one is a fault, and empty.
    static Template Load(std::string_view path);
    // Takes over a tree that was built in code from Node::CreatePrototype.
    static Template Of(Ref<Node> prototype) { return std::make_shared<TemplateData>(prototype); }

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Template&) const = default;

    // The prototype, to be read or cloned; missing when the template is empty. No hook has run on it.
    Ref<Node> Root() const { return data ? data->prototype : nullptr; }
    // The last segment of its path.
    const std::string& Name() const { return Root()->Name(); }
    std::string Path() const { return data ? data->path : std::string(); }
    const std::shared_ptr<TemplateData>& Data() const { return data; }

private:
    std::shared_ptr<TemplateData> data;
};

bool FromText(std::string_view path, Template& value);
inline std::string ToText(const Template& value) { return value.Path(); }

template <>
struct std::hash<Template> {
    size_t operator()(const Template& value) const { return std::hash<const void*>()(value.Data().get()); }
};

// These throw on the empty template.
inline Ref<Node> Instantiate(const Template& source, Ref<Node> parent = {}) {
    return Instantiate(source.Root(), parent);
}

inline Ref<Node> InstantiateInactive(const Template& source, Ref<Node> parent = {}) {
    return InstantiateInactive(source.Root(), parent);
}

// Gives the component of the copy's root.
template <class T>
Ref<T> Instantiate(const Template& source, Ref<Node> parent = {}) {
    return Instantiate(source, parent)->template GetComponent<T>();
}
