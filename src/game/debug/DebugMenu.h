// The console's menu: a tree of categories and the actions at its leaves, built once in code and shown one level at
// a time by the menu browser. A category comes into being at its first mention in a path; an entry's place among its
// siblings is the order in which it was added.
//
//     DebugConfig::Instance().AddFunction("金币+1000", [] { ... }, {"玩家数据", "金币"});
//     DebugConfig::Instance().AddFunction("设置金币数量", [](const std::string& n) { ... }, "金币数量", {...});
#pragma once

#include "engine/core/OrderedMap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using DebugPath = std::vector<std::string>;
using DebugArguments = std::vector<std::string>;

class DictionaryNode {
public:
    explicit DictionaryNode(std::string key) : m_key(std::move(key)) {}
    virtual ~DictionaryNode() = default;

    // A category, unless an action is bound.
    virtual bool Executable() const { return false; }

    DictionaryNode* Parent() const { return parent; }
    const std::string& Key() const { return m_key; }
    // The live label when there is one and it says something, else the key.
    std::string Name() const;
    void AddNameCallback(std::function<std::string()> callback) { m_nameCallback = std::move(callback); }
    // An entry whose action is not built yet is listed, but cannot be run.
    bool Available() const { return available; }
    void SetAvailable(bool value) { available = value; }

    // Below the end of the path. A child of the same key is replaced in its place.
    void AddChild(std::shared_ptr<DictionaryNode> node, const DebugPath& path) { AddChild(std::move(node), 0, path); }
    void AddChild(std::shared_ptr<DictionaryNode> node, size_t index, const DebugPath& path);
    DictionaryNode* GetChild(std::string_view key) const;
    std::vector<DictionaryNode*> GetChildren() const;

private:
    DictionaryNode* parent = nullptr;
    std::string m_key;
    std::unique_ptr<OrderedMap<std::string, std::shared_ptr<DictionaryNode>>> m_children;
    std::function<std::string()> m_nameCallback;
    bool available = true;
};

// An action without arguments.
class DictionaryNodeNoParam final : public DictionaryNode {
public:
    DictionaryNodeNoParam(std::string key, std::function<void()> callback, std::string owner = {})
        : DictionaryNode(std::move(key)), m_callback(std::move(callback)), m_owner(std::move(owner)) {}

    bool Executable() const override { return true; }
    void Invoke() const;
    // Logs which action failed.
    void Error() const;

private:
    std::function<void()> m_callback;
    std::string m_owner; // the action's class and method, for the log
};

// An action that takes the typed texts, one field a prompt.
class DictionaryNodeArrParam final : public DictionaryNode {
public:
    DictionaryNodeArrParam(std::string key, std::function<void(const DebugArguments&)> callback,
                           std::optional<std::vector<std::string>> placeHolders)
        : DictionaryNode(std::move(key)), m_callback(std::move(callback)), m_placeHolders(std::move(placeHolders)) {}

    bool Executable() const override { return true; }
    int ParameterCount() const { return m_placeHolders ? int(m_placeHolders->size()) : 1; }
    std::string GetPlaceHolder(int index) const;
    void Invoke(const DebugArguments& parameter) const;

private:
    std::function<void(const DebugArguments&)> m_callback;
    std::optional<std::vector<std::string>> m_placeHolders;
};

class DebugConfig {
public:
    // Built with the whole catalogue at its first use, and never rebuilt.
    static DebugConfig& Instance();
    DictionaryNode& Root() { return m_root; }

    DictionaryNodeNoParam& AddFunction(std::string key, std::function<void()> callback, const DebugPath& path,
                                       std::string owner = {});
    DictionaryNodeArrParam& AddFunction(std::string key, std::function<void(const std::string&)> callback,
                                        std::string inputPlaceHolder, const DebugPath& path);
    DictionaryNodeArrParam& AddFunction(std::string key, std::function<void(const DebugArguments&)> callback,
                                        std::vector<std::string> inputPlaceHolder, const DebugPath& path);

    // An empty tree, for tests of the tree itself.
    DebugConfig() : m_root("Root") {}

private:
    void AddCatalogue();

    DictionaryNode m_root;
};
