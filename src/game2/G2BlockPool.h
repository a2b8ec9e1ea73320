// The Game 2 cell views not on the board, kept for reuse: the model's view pool.
//
// CreateBlock takes the oldest idle view (or builds one from "Prefabs/G00201"),
// initialises it and puts it under a parent; FreeBlock takes a view back, hidden, still
// and out of the tree. The pool owns its idle views; a view on the board belongs to the board.
#pragma once

#include "platform/ui/ViewPool.h"

class G2Block;

class G2BlockPool {
 public:
  static constexpr const char* kTemplate = "Prefabs/G00201";

  G2BlockPool() = default;
  G2BlockPool(const G2BlockPool&) = delete;
  G2BlockPool& operator=(const G2BlockPool&) = delete;

  G2Block& CreateBlock(int number, int idx, ui::View& parent);
  // A view that is already in the pool stays there once.
  void FreeBlock(G2Block& block);

  size_t IdleCount() const { return m_blockPool.IdleCount(); }
  size_t CreatedCount() const { return m_blockPool.CreatedCount(); }
  bool Holds(const G2Block& block) const;

 private:
  ui::ViewPool<G2Block> m_blockPool{kTemplate};
};
