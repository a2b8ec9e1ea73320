// Taking cell views from the pool and giving them back.
#include "game1/G1BlockPool.h"

#include <algorithm>

#include "game1/G1Block.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

G1BlockPool::~G1BlockPool() = default;

G1Block& G1BlockPool::CreateBlock(int number, int idx, ui::View& parent) {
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
  G1Block& block = *placed.GetComponent<G1Block>();
  block.SetPool(this);
  block.Init(number, idx);
  return block;
}

void G1BlockPool::FreeBlock(G1Block& block) {
  if (Holds(block)) return;
  ui::View& view = block.Owner();
  view.SetActive(false);
  block.StopFade();
  block.RemoveClick();
  std::unique_ptr<ui::View> taken = view.Detach();
  if (taken) m_blockPool.push_back(std::move(taken));
}

bool G1BlockPool::Holds(const G1Block& block) const {
  return std::ranges::any_of(m_blockPool, [&block](const auto& view) { return view.get() == &block.Owner(); });
}
