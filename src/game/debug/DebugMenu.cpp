/*
 * Grows the console's menu tree and runs the actions at its leaves. A registration wraps its
 * callback in a leaf and hands it to the root, which follows the path key by key and makes missing
 * categories on the way. Parents own their children through the map, while the pointers and
 * references given out own nothing.
 */
#include "game/debug/DebugMenu.h"

#include "game/core/DebugEx.h"

std::string DictionaryNode::Name() const {
    if (m_nameCallback) {
        std::string live = m_nameCallback();
        if (!live.empty()) return live;
    }
    return m_key;
}

void DictionaryNode::AddChild(std::shared_ptr<DictionaryNode> node, size_t index, const DebugPath& path) {
    // The map is made with the first child, so a leaf has none, and the lookups must allow for a
    // null map.
    if (!m_children) m_children = std::make_unique<OrderedMap<std::string, std::shared_ptr<DictionaryNode>>>();
    // One key is used up at each level. For a path of two keys, indexes 0 and 1 pick categories,
    // and at index 2 the leaf is attached.
    if (index >= path.size()) {
        // Set while node still holds the leaf, since the next statement moves it into the map.
        node->parent = this;
        (*m_children)[node->m_key] = std::move(node);
        return;
    }
    // Indexing creates an empty slot for a new key, which is filled at once. The reference stays
    // good through the recursion, which adds to the category's own map and not to this one.
    std::shared_ptr<DictionaryNode>& category = (*m_children)[path[index]];
    if (!category) {
        category = std::make_shared<DictionaryNode>(path[index]);
        category->parent = this;
    }
    category->AddChild(std::move(node), index + 1, path);
}

DictionaryNode* DictionaryNode::GetChild(std::string_view key) const {
    if (!m_children) return nullptr;
    const auto* child = m_children->Find(std::string(key));
    return child ? child->get() : nullptr;
}

std::vector<DictionaryNode*> DictionaryNode::GetChildren() const {
    std::vector<DictionaryNode*> children;
    if (!m_children) return children;
    for (const auto& [key, child] : *m_children) children.push_back(child.get());
    return children;
}

void DictionaryNodeNoParam::Invoke() const {
    if (m_callback) m_callback();
}

void DictionaryNodeNoParam::Error() const { DebugEx::LogError("[" + Name() + "] 委托方法: " + m_owner); }

std::string DictionaryNodeArrParam::GetPlaceHolder(int index) const {
    // A missing list or an index out of range gives an empty prompt.
    if (!m_placeHolders || index < 0 || index >= int(m_placeHolders->size())) return {};
    return m_placeHolders->at(index);
}

void DictionaryNodeArrParam::Invoke(const DebugArguments& parameter) const {
    if (m_callback) m_callback(parameter);
}

DebugConfig& DebugConfig::Instance() {
    // Made once, at the first call, and never deleted, so references to its nodes outlast other
    // static objects. AddCatalogue must not call Instance, which is still being initialised at
    // that point.
    static DebugConfig* instance = [] {
        auto* made = new DebugConfig();
        made->AddCatalogue();
        return made;
    }();
    return *instance;
}

DictionaryNodeNoParam& DebugConfig::AddFunction(std::string key, std::function<void()> callback, const DebugPath& path,
                                                std::string owner) {
    auto node = std::make_shared<DictionaryNodeNoParam>(std::move(key), std::move(callback), std::move(owner));
    // Taken before the pointer is moved away. The node itself stays where it is on the heap, now
    // owned by the tree.
    DictionaryNodeNoParam& made = *node;
    m_root.AddChild(std::move(node), 0, path);
    return made;
}

DictionaryNodeArrParam& DebugConfig::AddFunction(std::string key, std::function<void(const std::string&)> callback,
                                                 std::string inputPlaceHolder, const DebugPath& path) {
    auto first = [callback = std::move(callback)](const DebugArguments& texts) {
        // A one-prompt action gets the first text, or an empty string when none was passed.
        if (callback) callback(texts.empty() ? std::string() : texts.front());
    };
    return AddFunction(std::move(key), std::function<void(const DebugArguments&)>(std::move(first)),
                       std::vector<std::string>{std::move(inputPlaceHolder)}, path);
}

DictionaryNodeArrParam& DebugConfig::AddFunction(std::string key, std::function<void(const DebugArguments&)> callback,
                                                 std::vector<std::string> inputPlaceHolder, const DebugPath& path) {
    auto node =
        std::make_shared<DictionaryNodeArrParam>(std::move(key), std::move(callback), std::move(inputPlaceHolder));
    DictionaryNodeArrParam& made = *node;
    m_root.AddChild(std::move(node), 0, path);
    return made;
}
