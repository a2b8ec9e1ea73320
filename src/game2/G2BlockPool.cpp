// Taking Game 2 cell views from the pool and giving them back.
#include "game2/G2BlockPool.h"

#include <algorithm>

#include "game2/G2Block.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

G2BlockPool::~G2BlockPool() = default;

G2Block& G2BlockPool::CreateBlock(int number, int idx, ui::View& parent) {
  std::unique_ptr<ui::View> view;
  if (m_blockPool.empty()) {
    view = ui::Template::Instantiate(kTemplate);
    ++m_created;
  } else {
    view = std::move(m_blockPool.front());
    m_blockPool.pop_front();
  }
  ui::View& placed = parent.AddChild(std::move(view));
  placed.SetActive(true);
  G2Block& block = *placed.GetComponent<G2Block>();
  block.SetPool(this);
  block.Init(number, idx);
  return block;
}

void G2BlockPool::FreeBlock(G2Block& block) {
  if (Holds(block)) return;
  ui::View& view = block.Owner();
  view.SetActive(false);
  block.StopTweens();
  block.RemoveClick();
  std::unique_ptr<ui::View> taken = view.Detach();
  if (taken) m_blockPool.push_back(std::move(taken));
}

bool G2BlockPool::Holds(const G2Block& block) const {
  return std::ranges::any_of(m_blockPool, [&block](const auto& view) { return view.get() == &block.Owner(); });
}
