// Component types by name, so that templates can attach them, fill their fields and bind
// buttons, toggles and pointer handlers to their methods. A subsystem registers its
// components in one function called at start-up (and by its tests):
//   ui::ComponentRegistry::Register<G1Block>("G1Block")
//       .Field("colors", &G1Block::colors)          // std::vector<ui::Color>
//       .Field("img_block", &G1Block::img_block)    // ui::Image*, by child path
//       .Field("scoreLabel", &G1Block::scoreLabel)  // ui::TemplatePath
//       .Method("OnClick", &G1Block::OnClick);
// Field types: int, float, double, bool, std::string, Color, Vec2, Ease, TemplatePath,
// View*, Image*, Text*, Button*, Toggle*, pointers to components, and std::vector of any.
// Method types: void(), void(int), void(float), void(bool), void(std::string),
// void(const PointerEvent&).
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"
#include "platform/ui/Component.h"
#include "platform/ui/Ease.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/View.h"

namespace ui {

// A broken template: the message names the file and the JSON path.
class TemplateError : public platform::ResourceError {
 public:
  using platform::ResourceError::ResourceError;
};

// A template path field ("Prefabs/score"), kept apart from plain strings so that it
// reads as what it is and can be checked against the shipped templates.
struct TemplatePath {
  std::string path;
  bool Empty() const { return path.empty(); }
  friend bool operator==(const TemplatePath&, const TemplatePath&) = default;
};

// Where a template value is being read: the file, the JSON path and the view it is for.
class FieldContext {
 public:
  FieldContext(std::string file, std::string jsonPath, View& owner)
      : m_file(std::move(file)), m_path(std::move(jsonPath)), m_owner(&owner) {}

  [[noreturn]] void Fail(std::string_view what) const;
  FieldContext At(std::string_view key) const { return {m_file, m_path + "/" + std::string(key), *m_owner}; }
  FieldContext At(size_t index) const { return {m_file, m_path + "/" + std::to_string(index), *m_owner}; }
  View& Owner() const { return *m_owner; }
  const std::string& JsonPath() const { return m_path; }
  // A view given by a path from the owner ("a/b", "../c"); nullptr for JSON null.
  View* ViewAt(const nlohmann::json& value) const;

 private:
  std::string m_file;
  std::string m_path;
  View* m_owner;
};

// Reading a field from JSON and writing it back, by the field's type.
template <typename T>
struct FieldCodec;

namespace detail {
double WriteFloat(float value);
template <typename T>
void ReadNumber(const nlohmann::json& j, const FieldContext& ctx, T& out, bool wholeOnly) {
  if (!j.is_number() || (wholeOnly && !j.is_number_integer())) ctx.Fail(wholeOnly ? "expected a whole number" : "expected a number");
  out = j.get<T>();
}
std::string PathTo(const View* target, const View& owner);
}  // namespace detail

template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, int& out) { detail::ReadNumber(j, ctx, out, true); }
  static nlohmann::json Write(const int& v, const View&) { return v; }
};
template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, float& out) { detail::ReadNumber(j, ctx, out, false); }
  static nlohmann::json Write(const float& v, const View&) { return detail::WriteFloat(v); }
};
template <>
struct FieldCodec<double> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, double& out) { detail::ReadNumber(j, ctx, out, false); }
  static nlohmann::json Write(const double& v, const View&) { return v; }
};
template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, bool& out);
  static nlohmann::json Write(const bool& v, const View&) { return v; }
};
template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, std::string& out);
  static nlohmann::json Write(const std::string& v, const View&) { return v; }
};
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Color& out);
  static nlohmann::json Write(const Color& v, const View&) { return v.ToHex(); }
};
template <>
struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Vec2& out);
  static nlohmann::json Write(const Vec2& v, const View&);
};
template <>
struct FieldCodec<Ease> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Ease& out);
  static nlohmann::json Write(const Ease& v, const View&) { return std::string(EaseName(v)); }
};
template <>
struct FieldCodec<TemplatePath> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, TemplatePath& out);
  static nlohmann::json Write(const TemplatePath& v, const View&) { return v.path; }
};
template <>
struct FieldCodec<View*> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, View*& out) { out = ctx.ViewAt(j); }
  static nlohmann::json Write(View* const& v, const View& owner) { return v ? nlohmann::json(detail::PathTo(v, owner)) : nullptr; }
};

// A part of a view (image, text, button, toggle) by the view's path.
template <typename Part, Part* (View::*Get)() const>
struct PartCodec {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Part*& out, std::string_view kind) {
    View* view = ctx.ViewAt(j);
    out = view ? (view->*Get)() : nullptr;
    if (view && !out) ctx.Fail("the view \"" + view->Name() + "\" has no " + std::string(kind));
  }
  static nlohmann::json Write(Part* const& part, const View& owner) {
    return part ? nlohmann::json(detail::PathTo(&part->Owner(), owner)) : nullptr;
  }
};
template <>
struct FieldCodec<Image*> : PartCodec<Image, &View::GetImage> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Image*& out) { PartCodec::Read(j, ctx, out, "image"); }
};
template <>
struct FieldCodec<Text*> : PartCodec<Text, &View::GetText> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Text*& out) { PartCodec::Read(j, ctx, out, "text"); }
};
template <>
struct FieldCodec<Button*> : PartCodec<Button, &View::GetButton> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Button*& out) { PartCodec::Read(j, ctx, out, "button"); }
};
template <>
struct FieldCodec<Toggle*> : PartCodec<Toggle, &View::GetToggle> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, Toggle*& out) { PartCodec::Read(j, ctx, out, "toggle"); }
};

template <typename T>
  requires std::derived_from<T, Component>
struct FieldCodec<T*> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, T*& out) {
    View* view = ctx.ViewAt(j);
    out = view ? view->GetComponent<T>() : nullptr;
    if (view && !out) ctx.Fail("the view \"" + view->Name() + "\" has no component of the field's type");
  }
  static nlohmann::json Write(T* const& component, const View& owner) {
    return component ? nlohmann::json(detail::PathTo(&component->Owner(), owner)) : nullptr;
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, const FieldContext& ctx, std::vector<T>& out) {
    if (!j.is_array()) ctx.Fail("expected a list");
    out.assign(j.size(), T{});
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], ctx.At(i), out[i]);
  }
  static nlohmann::json Write(const std::vector<T>& values, const View& owner) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& value : values) list.push_back(FieldCodec<T>::Write(value, owner));
    return list;
  }
};

// What a bound method is called with at the moment of the call.
struct CallArgs {
  std::optional<bool> isOn;             // a toggle's new state
  const PointerEvent* event = nullptr;  // a pointer event
};
using BoundCall = std::function<void(Component&, const CallArgs&)>;
enum class ArgKind { None, Int, Float, Bool, String, Pointer };

class ComponentType {
 public:
  struct Field {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, const FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
  };
  struct Method {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Makes the call, checking and keeping a fixed argument from the template (nullptr: none).
    std::function<BoundCall(const nlohmann::json* fixed, const FieldContext& ctx)> bind;
  };

  const std::string& Name() const { return m_name; }
  std::unique_ptr<Component> Create() const { return m_create(); }
  bool IsTypeOf(const Component& component) const { return m_is(component); }
  const std::vector<Field>& Fields() const { return m_fields; }
  const Field* FindField(std::string_view name) const;
  const Method* FindMethod(std::string_view name) const;

 private:
  template <typename C>
  friend class ComponentBinder;
  friend class ComponentRegistry;

  std::string m_name;
  std::type_index m_type = typeid(void);
  std::function<std::unique_ptr<Component>()> m_create;
  std::function<bool(const Component&)> m_is;
  std::vector<Field> m_fields;
  std::vector<Method> m_methods;
};

namespace detail {
template <typename A>
struct MethodArg;
template <>
struct MethodArg<int> {
  static constexpr ArgKind kKind = ArgKind::Int;
  static int Fixed(const nlohmann::json& j, const FieldContext& ctx) { int v = 0; FieldCodec<int>::Read(j, ctx, v); return v; }
};
template <>
struct MethodArg<float> {
  static constexpr ArgKind kKind = ArgKind::Float;
  static float Fixed(const nlohmann::json& j, const FieldContext& ctx) { float v = 0; FieldCodec<float>::Read(j, ctx, v); return v; }
};
template <>
struct MethodArg<bool> {
  static constexpr ArgKind kKind = ArgKind::Bool;
  static bool Fixed(const nlohmann::json& j, const FieldContext& ctx) { bool v = false; FieldCodec<bool>::Read(j, ctx, v); return v; }
};
template <>
struct MethodArg<std::string> {
  static constexpr ArgKind kKind = ArgKind::String;
  static std::string Fixed(const nlohmann::json& j, const FieldContext& ctx) { std::string v; FieldCodec<std::string>::Read(j, ctx, v); return v; }
};
template <>
struct MethodArg<const std::string&> : MethodArg<std::string> {};
}  // namespace detail

template <typename C>
class ComponentBinder {
 public:
  explicit ComponentBinder(ComponentType& type) : m_type(&type) {}

  template <typename M>
  ComponentBinder& Field(std::string name, M C::*member) {
    m_type->m_fields.push_back(
        {std::move(name),
         [member](Component& c, const nlohmann::json& j, const FieldContext& ctx) {
           FieldCodec<M>::Read(j, ctx, static_cast<C&>(c).*member);
         },
         [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const C&>(c).*member, c.Owner()); }});
    return *this;
  }

  ComponentBinder& Method(std::string name, void (C::*method)()) {
    return AddMethod(std::move(name), ArgKind::None, [method](const nlohmann::json*, const FieldContext&) -> BoundCall {
      return [method](Component& c, const CallArgs&) { (static_cast<C&>(c).*method)(); };
    });
  }

  ComponentBinder& Method(std::string name, void (C::*method)(const PointerEvent&)) {
    return AddMethod(std::move(name), ArgKind::Pointer, [method](const nlohmann::json*, const FieldContext&) -> BoundCall {
      return [method](Component& c, const CallArgs& args) {
        if (args.event) (static_cast<C&>(c).*method)(*args.event);
      };
    });
  }

  template <typename A>
  ComponentBinder& Method(std::string name, void (C::*method)(A)) {
    using Arg = detail::MethodArg<A>;
    return AddMethod(std::move(name), Arg::kKind, [method](const nlohmann::json* fixed, const FieldContext& ctx) -> BoundCall {
      if (fixed) {
        auto value = Arg::Fixed(*fixed, ctx.At("arg"));
        return [method, value](Component& c, const CallArgs&) { (static_cast<C&>(c).*method)(value); };
      }
      if constexpr (Arg::kKind == ArgKind::Bool) {
        return [method](Component& c, const CallArgs& args) { (static_cast<C&>(c).*method)(args.isOn.value_or(false)); };
      } else {
        ctx.Fail("the method needs an \"arg\"");
      }
    });
  }

 private:
  template <typename Bind>
  ComponentBinder& AddMethod(std::string name, ArgKind arg, Bind bind) {
    m_type->m_methods.push_back({std::move(name), arg, std::move(bind)});
    return *this;
  }

  ComponentType* m_type;
};

class ComponentRegistry {
 public:
  // Registers (or registers again, replacing the fields and methods) a component type.
  template <typename C>
    requires std::derived_from<C, Component> && std::default_initializable<C>
  static ComponentBinder<C> Register(std::string name) {
    ComponentType& type = Slot(name, typeid(C));
    type.m_create = [] { return std::make_unique<C>(); };
    type.m_is = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    return ComponentBinder<C>(type);
  }

  static const ComponentType* Find(std::string_view name);
  // The registered type of exactly this component's class, or nullptr.
  static const ComponentType* TypeOf(const Component& component);

 private:
  static ComponentType& Slot(const std::string& name, std::type_index type);
};

}  // namespace ui
