// Views made from one template and kept for reuse while they are off the
// screen.
//
// Take hands out the oldest idle view (or instantiates the template when none
// is idle), placed under a parent and shown, as its Piece component; Keep hides
// a view, takes it out of the tree and keeps it. The pool owns its idle views;
// a view in the tree belongs to its parent. A game's cell pool wraps one of
// these and adds its own set-up and clean-up.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/Template.h"
#include "platform/ui/View.h"

namespace ui {

template <class Piece> class ViewPool {
public:
  explicit ViewPool(std::string templatePath)
      : m_template(std::move(templatePath)) {}
  ViewPool(const ViewPool &) = delete;
  ViewPool &operator=(const ViewPool &) = delete;

  Piece &Take(View &parent) {
    std::unique_ptr<View> view;
    if (m_idle.empty()) {
      view = Template::Instantiate(m_template);
      ++m_created;
    } else {
      view = std::move(m_idle.front());
      m_idle.pop_front();
    }
    View &placed = parent.AddChild(std::move(view));
    placed.SetActive(true);
    return *placed.GetComponent<Piece>();
  }

  // A view that is already idle stays in the pool once.
  void Keep(Piece &piece) {
    if (Holds(piece))
      return;
    View &view = piece.Owner();
    view.SetActive(false);
    std::unique_ptr<View> taken = view.Detach();
    if (taken)
      m_idle.push_back(std::move(taken));
  }

  bool Holds(const Piece &piece) const {
    return std::ranges::any_of(m_idle, [&piece](const auto &view) {
      return view.get() == &piece.Owner();
    });
  }
  size_t IdleCount() const { return m_idle.size(); }
  size_t CreatedCount() const { return m_created; }

private:
  std::string m_template;
  std::deque<std::unique_ptr<View>> m_idle;
  size_t m_created = 0;
};

} // namespace ui
