#pragma once
// Where a KeyTree lives. Every change replaces the stored tree in one step, so a failed or interrupted
// change leaves the tree as it was. MemoryKeyTreeStorage keeps it in memory (tests); KeyTreeFile keeps
// it in a file.

#include "platform/KeyTree.h"

#include <functional>

namespace platform {

class KeyTreeStorage {
public:
    virtual ~KeyTreeStorage() = default;
    // The tree as it is stored now; valid until the next call on this storage.
    virtual const KeyTree& tree() = 0;
    // Replaces the stored tree. Raises value::Error when it cannot be stored; the stored tree is then
    // unchanged.
    virtual void commit(const KeyTree& tree) = 0;

    // Applies a change to a copy of the stored tree and commits the copy when it differs. A change that
    // throws leaves the stored tree unchanged. A storage shared with other processes reads the tree
    // and commits it under one lock, so that no other process's change is lost in between.
    virtual void update(const std::function<void(KeyTree&)>& change)
    {
        KeyTree changed = tree();
        change(changed);
        if (!(changed == tree()))
            commit(changed);
    }
    // Runs steps of reads and changes as one change: no other process's change comes in between.
    virtual void atomically(const std::function<void()>& steps) { steps(); }
};

class MemoryKeyTreeStorage : public KeyTreeStorage {
public:
    MemoryKeyTreeStorage() = default;
    explicit MemoryKeyTreeStorage(KeyTree tree)
        : m_tree(std::move(tree))
    {
    }
    const KeyTree& tree() override { return m_tree; }
    void commit(const KeyTree& tree) override
    {
        m_tree = tree;
        ++m_commits;
    }
    int commits() const { return m_commits; }

private:
    KeyTree m_tree;
    int m_commits = 0;
};

} // namespace platform
