// Taking cell views from the pool and giving them back.
#include "game1/G1BlockPool.h"

#include "game1/G1Block.h"

// Hands out cell views set up for a number and place, and takes them back without animations and
// taps.
G1Block& G1BlockPool::CreateBlock(int number, int idx, ui::View& parent) {
  G1Block& block = m_blockPool.Take(parent);
  block.SetPool(this);
  block.Init(number, idx);
  return block;
}

void G1BlockPool::FreeBlock(G1Block& block) {
  // A second release stops here, so RemoveClick cannot pay twice.
  if (Holds(block)) return;
  block.Owner().SetActive(false);
  block.StopFade();
  block.RemoveClick();
  m_blockPool.Keep(block);
}

bool G1BlockPool::Holds(const G1Block& block) const { return m_blockPool.Holds(block); }
