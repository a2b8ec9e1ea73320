// A weak reference to a view: empty once the view is gone, so timers and tweens that
// outlive their view notice it instead of touching freed memory.
#pragma once

#include <memory>

namespace ui {

class View;

class ViewRef {
 public:
  ViewRef() = default;

  // The view, or nullptr when it has been freed.
  View* Get() const { return m_cell ? *m_cell : nullptr; }
  // The view, or nullptr when it has been freed or Destroy() was called on it.
  View* Live() const;
  bool Empty() const { return !m_cell; }

 private:
  friend class View;
  explicit ViewRef(std::shared_ptr<View*> cell) : m_cell(std::move(cell)) {}
  std::shared_ptr<View*> m_cell;
};

}  // namespace ui
