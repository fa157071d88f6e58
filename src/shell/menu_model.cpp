/*
 * Turns a parsed menu resource into a tree of nodes, joins two such trees, and finds a node by its
 * command id.
 */
#include "shell/menu_model.h"

#include "foundation/menu_resource.h"
#include "foundation/resources.h"

namespace {

std::vector<TMenuNode> NodesOf(const std::vector<TMenuResourceItem>& items) {
    std::vector<TMenuNode> nodes;
    nodes.reserve(items.size());
    for (const TMenuResourceItem& item : items) {
        TMenuNode node;
        node.Caption = item.Caption;
        node.CommandId = item.CommandId;
        // The shown text starts as the plain caption, so a node is readable before the command
        // manager sets it.
        node.Text = item.Caption;
        node.Children = NodesOf(item.Children);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace

std::vector<TMenuNode> LoadMenuModel(std::string_view name) {
    return NodesOf(ParseMenuResource(LoadResourceData(name, "SOLVANTAMENU")));
}

std::vector<TMenuNode> MergeMenus(std::vector<TMenuNode> first, std::vector<TMenuNode> second) {
    // The separator needs items on both sides; with one menu empty, the other comes back without a
    // stray line at its edge.
    if (!first.empty() && !second.empty()) {
        TMenuNode separator;
        separator.Caption = separator.Text = "-";
        first.push_back(std::move(separator));
    }
    for (TMenuNode& node : second) first.push_back(std::move(node));
    return first;
}

TMenuNode* FindMenuNode(std::vector<TMenuNode>& items, std::int32_t id) {
    for (TMenuNode& node : items) {
        // The pointer leads into the vectors and is good only until they change. Nodes without a
        // command keep id 0, so searching for 0 finds the first of those.
        if (node.CommandId == id) return &node;
        if (TMenuNode* inner = FindMenuNode(node.Children, id)) return inner;
    }
    return nullptr;
}
