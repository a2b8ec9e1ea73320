// Taking Game 2 cell views from the pool and giving them back.
#include "game2/G2BlockPool.h"

#include "game2/G2Block.h"

G2Block& G2BlockPool::CreateBlock(int number, int idx, ui::View& parent) {
  G2Block& block = m_blockPool.Take(parent);
  block.SetPool(this);
  block.Init(number, idx);
  return block;
}

void G2BlockPool::FreeBlock(G2Block& block) {
  if (Holds(block)) return;
  block.Owner().SetActive(false);
  block.StopTweens();
  block.RemoveClick();
  m_blockPool.Keep(block);
}

bool G2BlockPool::Holds(const G2Block& block) const { return m_blockPool.Holds(block); }
