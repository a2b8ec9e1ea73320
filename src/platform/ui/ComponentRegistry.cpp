// The registry of component types and the field readers that need more than a line.
#include "platform/ui/ComponentRegistry.h"

#include <charconv>
#include <map>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace ui {
namespace {

// Keeps the component types by name and turns template JSON into typed fields. Slot creates or
// reuses an entry, Find looks it up by name and TypeOf by class. The field readers check the JSON
// first and report a mismatch through FieldContext::Fail, which throws, so a rejected value leaves
// the output untouched. The map is built on first use, so registration does not depend on the
// initialisation order of globals.
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
  return types;
}

}  // namespace

// An empty path is shown as "/", so an error always names a place.
void FieldContext::Fail(std::string_view what) const {
  throw TemplateError(fmt::format("template {} at {}: {}", m_file, m_path.empty() ? "/" : m_path, what));
}

// JSON null is a valid empty reference and gives nullptr, while a path that finds no view is an
// error. Paths are resolved from the owner, not from the root.
View* FieldContext::ViewAt(const nlohmann::json& value) const {
  if (value.is_null()) return nullptr;
  if (!value.is_string()) Fail("expected a child path (text) or null");
  const std::string path = value.get<std::string>();
  View* view = m_owner->Find(path);
  if (!view) Fail(fmt::format("no view \"{}\" from \"{}\"", path, m_owner->Name()));
  return view;
}

namespace detail {

// Floats are written in their shortest form, so 0.3f comes back as 0.3.
double WriteFloat(float value) {
  // Widening 0.3f directly would give about 0.3000000119; going through the text "0.3" gives the
  // double nearest to 0.3.
  const std::string text = fmt::format("{}", value);
  double shortest = value;
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

std::string PathTo(const View* target, const View& owner) { return target->PathFrom(owner); }

}  // namespace detail

void FieldCodec<bool>::Read(const nlohmann::json& j, const FieldContext& ctx, bool& out) {
  if (!j.is_boolean()) ctx.Fail("expected true or false");
  out = j.get<bool>();
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, const FieldContext& ctx, std::string& out) {
  if (!j.is_string()) ctx.Fail("expected a text");
  out = j.get<std::string>();
}

void FieldCodec<Color>::Read(const nlohmann::json& j, const FieldContext& ctx, Color& out) {
  // A non-text value and an unreadable colour both end as nullopt, so one check covers them.
  const std::optional<Color> color = j.is_string() ? Color::FromHex(j.get<std::string>()) : std::nullopt;
  if (!color) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  out = *color;
}

void FieldCodec<Vec2>::Read(const nlohmann::json& j, const FieldContext& ctx, Vec2& out) {
  // The size is tested before the elements, because indexing a const array past its end is
  // undefined.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) ctx.Fail("expected [x, y]");
  out = {j[0].get<float>(), j[1].get<float>()};
}

nlohmann::json FieldCodec<Vec2>::Write(const Vec2& v, const View&) {
  return nlohmann::json::array({detail::WriteFloat(v.x), detail::WriteFloat(v.y)});
}

void FieldCodec<Ease>::Read(const nlohmann::json& j, const FieldContext& ctx, Ease& out) {
  const std::optional<Ease> ease = j.is_string() ? EaseFromName(j.get<std::string>()) : std::nullopt;
  if (!ease) ctx.Fail("expected an ease name (\"Linear\", \"OutBack\", ...)");
  out = *ease;
}

void FieldCodec<TemplatePath>::Read(const nlohmann::json& j, const FieldContext& ctx, TemplatePath& out) {
  if (!j.is_string()) ctx.Fail("expected a template path (\"Prefabs/...\")");
  out.path = j.get<std::string>();
}

const ComponentType::Field* ComponentType::FindField(std::string_view name) const {
  for (const Field& field : m_fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

const ComponentType::Method* ComponentType::FindMethod(std::string_view name) const {
  for (const Method& method : m_methods) {
    if (method.name == name) return &method;
  }
  return nullptr;
}

ComponentType& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
  // Registering a name again refills the same object, so pointers handed out by Find stay valid.
  std::unique_ptr<ComponentType>& slot = Types()[name];
  if (!slot) slot = std::make_unique<ComponentType>();
  if (slot->m_type != type && slot->m_type != std::type_index(typeid(void))) {
    spdlog::warn("ui: component name \"{}\" now names another class", name);
  }
  slot->m_name = name;
  slot->m_type = type;
  // Cleared so that a repeated registration does not list its fields and methods twice.
  slot->m_fields.clear();
  slot->m_methods.clear();
  return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) {
  // Component is polymorphic, so typeid gives the object's actual class. The match is exact: a
  // class derived from a registered one is not found under its base. If two names share a class,
  // the alphabetically first is returned.
  const std::type_index type = typeid(component);
  for (const auto& [name, registered] : Types()) {
    if (registered->m_type == type) return registered.get();
  }
  return nullptr;
}

}  // namespace ui
