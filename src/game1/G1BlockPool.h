// The Game 1 cell views not on the board, kept for reuse: the model's view pool.
//
// CreateBlock takes an idle view (or builds one from "Prefabs/G00101"), initialises it and
// puts it under a parent; FreeBlock takes a view back, hidden and out of the tree. The
// pool owns its idle views; a view on the board belongs to the board.
#pragma once

#include "platform/ui/ViewPool.h"

class G1Block;

class G1BlockPool {
 public:
  static constexpr const char* kTemplate = "Prefabs/G00101";

  G1BlockPool() = default;
  G1BlockPool(const G1BlockPool&) = delete;
  G1BlockPool& operator=(const G1BlockPool&) = delete;

  G1Block& CreateBlock(int number, int idx, ui::View& parent);
  // Hides the view, stops its animations, taps and fade, and keeps it for reuse. A view
  // that is already in the pool stays there once.
  void FreeBlock(G1Block& block);

  size_t IdleCount() const { return m_blockPool.IdleCount(); }
  size_t CreatedCount() const { return m_blockPool.CreatedCount(); }
  bool Holds(const G1Block& block) const;

 private:
  ui::ViewPool<G1Block> m_blockPool{kTemplate};
};
