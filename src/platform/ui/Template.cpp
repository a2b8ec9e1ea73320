// Reading templates into a checked node tree, building view trees from it, and writing
// view trees back as template text.
#include "platform/ui/Template.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/Singletons.h"
#include "platform/ui/Lifecycle.h"

namespace ui {

using nlohmann::json;

namespace {

// --- Names of enumerations in template text ----------------------------------------

constexpr std::array<std::pair<TextAlign, std::string_view>, 9> kAligns{{
    {TextAlign::TopLeft, "topLeft"}, {TextAlign::Top, "top"}, {TextAlign::TopRight, "topRight"},
    {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"},
    {TextAlign::BottomLeft, "bottomLeft"}, {TextAlign::Bottom, "bottom"}, {TextAlign::BottomRight, "bottomRight"},
}};

// Used in both directions: ReadName turns the text into the value and NameOf turns the value into
// the text. The first entry doubles as NameOf's answer for a value that is not in the table.
constexpr std::array<std::pair<FillDirection, std::string_view>, 6> kFills{{
    {FillDirection::None, "none"}, {FillDirection::LeftToRight, "leftToRight"},
    {FillDirection::RightToLeft, "rightToLeft"}, {FillDirection::BottomToTop, "bottomToTop"},
    {FillDirection::TopToBottom, "topToBottom"}, {FillDirection::Radial, "radial"},
}};

// The index is the numeric value of PointerKind, since Apply and ToJson cast it straight to that
// type. The order here must therefore match the enumeration: the handler under "drag", at index 2,
// is set for the kind whose value is 2.
constexpr std::array<std::string_view, kPointerKindCount> kPointerKeys{"down", "beginDrag", "drag",
                                                                       "endDrag", "up", "click"};

template <typename E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
  for (const auto& [e, name] : names) {
    if (e == value) return name;
  }
  // A value without an entry is written under the first name instead of failing, so writing a view
  // does not throw here.
  return names[0].second;
}

// --- Where a value is read, for errors ---------------------------------------------

class Where {
 public:
  // Keeps a pointer to the file name, not a copy. The string must outlive this object and those
  // made from it with At, so don't pass a temporary.
  Where(const std::string& file, std::string path) : m_file(&file), m_path(std::move(path)) {}
  // Throws in all cases, which is why readers need no return after calling it. A bad position in
  // the first child is reported at "/children/0/pos", and an error at the root, whose path is
  // empty, at "/".
  [[noreturn]] void Fail(std::string_view what) const {
    throw TemplateError(fmt::format("template {} at {}: {}", *m_file, m_path.empty() ? "/" : m_path, what));
  }
  Where At(std::string_view key) const { return {*m_file, m_path + "/" + std::string(key)}; }
  Where At(size_t index) const { return {*m_file, m_path + "/" + std::to_string(index)}; }
  const std::string& Path() const { return m_path; }
  const std::string& File() const { return *m_file; }

 private:
  const std::string* m_file;
  std::string m_path;
};

// Refuses unknown keys, so a misspelt "scael" is an error at its own path and not a setting
// silently lost. Callers run it before looking up keys, which lets them take for granted that they
// hold an object.
void RequireObject(const json& j, const Where& where, std::initializer_list<std::string_view> keys) {
  if (!j.is_object()) where.Fail("expected an object");
  for (const auto& [key, value] : j.items()) {
    if (key.starts_with("//")) continue;  // a comment
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) where.At(key).Fail("unknown key");
  }
}

float ReadFloat(const json& j, const Where& where) {
  // Whole numbers pass as well, so 1 and 1.0 read the same, but a number in quotes is refused.
  if (!j.is_number()) where.Fail("expected a number");
  return j.get<float>();
}

bool ReadBool(const json& j, const Where& where) {
  if (!j.is_boolean()) where.Fail("expected true or false");
  return j.get<bool>();
}

std::string ReadString(const json& j, const Where& where) {
  if (!j.is_string()) where.Fail("expected a text");
  return j.get<std::string>();
}

Vec2 ReadVec2(const json& j, const Where& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) where.Fail("expected [x, y]");
  return {j[0].get<float>(), j[1].get<float>()};
}

Color ReadColor(const json& j, const Where& where) {
  // A value that is not a string and a string that is no valid colour both end up as nullopt and
  // share one error.
  const std::optional<Color> color = j.is_string() ? Color::FromHex(j.get<std::string>()) : std::nullopt;
  if (!color) where.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *color;
}

// Names are compared exactly, including case. Anything else, a non-string included, fails with the
// list of known names, which is taken from the table and so follows it when entries are added.
template <typename E, size_t N>
E ReadName(const json& j, const Where& where, const std::array<std::pair<E, std::string_view>, N>& names) {
  if (j.is_string()) {
    for (const auto& [e, name] : names) {
      if (name == j.get<std::string>()) return e;
    }
  }
  std::string known;
  for (const auto& [e, name] : names) known += (known.empty() ? "" : ", ") + std::string(name);
  where.Fail("expected one of " + known);
}

// A missing key leaves `out` empty, which Apply takes as "leave the view's value alone". A key
// that is present goes to the reader even when its value is null, and the readers used here reject
// null with the key's path.
template <typename T, typename Read>
void Optional(const json& object, std::string_view key, const Where& where, std::optional<T>& out, Read read) {
  auto it = object.find(key);
  if (it != object.end()) out = read(*it, where.At(key));
}

json Floats(Vec2 v) { return json::array({detail::WriteFloat(v.x), detail::WriteFloat(v.y)}); }

}  // namespace

// --- The checked node tree -----------------------------------------------------------

struct Binding {
  std::string where;  // JSON path, for errors when binding
  // Compact JSON, handed over with the listener so that ToJson can write the binding back.
  std::string source;  // the template text of the binding
  // Type and method are both non-null once ReadCall has returned, as it fails when either is not
  // found.
  const ComponentType* type = nullptr;
  const ComponentType::Method* method = nullptr;
  // Empty when the key was not given, in which case Bind passes a null pointer in place of an
  // argument.
  std::optional<json> arg;
  // Path of the view that holds the component. When empty, the component is searched for from the
  // bound view upwards.
  std::string at;
};

// One view as the text describes it, not changed after parsing. An empty optional means the key
// was absent, which lets a node that includes another template override just the keys it names.
// Deferred build steps keep references into this tree, so it has to stay alive until Resolve has
// finished.
struct Template::Node {
  std::string path;
  std::optional<std::string> name;
  std::string templatePath;
  std::optional<Vec2> pos, size, scale, anchor;
  std::optional<float> rotation, alpha;
  std::optional<bool> active, raycast, clip;

  struct ImageKeys {
    std::optional<std::string> sprite;
    std::optional<Color> color;
    std::optional<float> fillAmount;
    std::optional<FillDirection> fill;
  };
  struct TextKeys {
    std::optional<std::string> value, font;
    std::optional<float> size;
    std::optional<Color> color;
    std::optional<TextAlign> align;
    std::optional<float> lineSpacing;
    std::optional<bool> fit;
    std::optional<float> minSize;
  };
  struct ButtonKeys {
    std::optional<bool> interactable;
    std::vector<Binding> onClick;
  };
  struct ToggleKeys {
    std::optional<bool> isOn, interactable;
    std::optional<std::string> group;
    // The group is looked up only after the tree is built, so the path is kept for an error at
    // that point.
    std::string groupWhere;
    std::vector<Binding> onValueChanged;
  };
  struct ComponentKeys {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    // Stays JSON null when the component has no "fields" key; Apply tests for that.
    json fields;
    std::string where;
  };

  std::optional<ImageKeys> image;
  std::optional<TextKeys> text;
  std::optional<ButtonKeys> button;
  std::optional<ToggleKeys> toggle;
  std::optional<bool> toggleGroupAllowSwitchOff;
  // Separate from the optional setting above, because an empty "toggleGroup" object still asks for
  // a group.
  bool toggleGroup = false;
  // Indexed by the value of PointerKind, in the order of kPointerKeys.
  std::array<std::optional<Binding>, kPointerKindCount> pointer;
  std::vector<ComponentKeys> components;
  std::vector<Node> children;
};

namespace {

// Where a binding is written decides what its event can supply: a toggle gives its new state, a
// pointer handler gives the event, and a button gives nothing.
enum class CallSite { Button, Toggle, Pointer };

// "Type.Method" or {"method": "Type.Method", "arg": value, "at": "child/path"}.
Binding ReadCall(const json& j, const Where& where, CallSite site) {
  Binding call;
  call.where = where.Path();
  // For the short form this keeps the quotes, as in "\"Menu.Open\"", so the text is valid JSON
  // when Sources parses it again.
  call.source = j.dump();
  std::string method;
  if (j.is_string()) {
    method = j.get<std::string>();
  } else {
    RequireObject(j, where, {"method", "arg", "at"});
    if (!j.contains("method")) where.Fail("a binding needs a \"method\"");
    method = ReadString(j["method"], where.At("method"));
    if (j.contains("arg")) call.arg = j["arg"];
    if (j.contains("at")) call.at = ReadString(j["at"], where.At("at"));
  }
  // Splits at the last dot, so the type name may contain dots itself: "a.b.Open" gives type "a.b"
  // and method "Open".
  const size_t dot = method.rfind('.');
  if (dot == std::string::npos) where.Fail("expected \"Component.Method\"");
  call.type = ComponentRegistry::Find(method.substr(0, dot));
  if (!call.type) where.Fail(fmt::format("no component type \"{}\" is registered", method.substr(0, dot)));
  call.method = call.type->FindMethod(method.substr(dot + 1));
  if (!call.method) where.Fail(fmt::format("\"{}\" has no method \"{}\"", call.type->Name(), method.substr(dot + 1)));

  const ArgKind kind = call.method->arg;
  // Button and toggle listeners call with no pointer event, so such a method would have nothing to
  // receive there.
  if (kind == ArgKind::Pointer && site != CallSite::Pointer) where.Fail("a pointer-event method can only be a pointer handler");
  if (kind == ArgKind::None && call.arg) where.At("arg").Fail("the method takes no argument");
  // Tells whether the event itself can supply the argument. A method taking a bool needs no "arg"
  // under "onValueChanged", where it can receive the toggle's state, but the same method under
  // "onClick" fails without one.
  const bool dynamic = kind == ArgKind::Pointer || (kind == ArgKind::Bool && site == CallSite::Toggle);
  if (kind != ArgKind::None && !dynamic && !call.arg) where.Fail("the method needs an \"arg\"");
  return call;
}

// Takes a single binding or a list, the two shapes that Sources writes. Errors in a list carry the
// index in their path; a single binding has none. An empty list gives no bindings.
std::vector<Binding> ReadCalls(const json& j, const Where& where, CallSite site) {
  std::vector<Binding> calls;
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) calls.push_back(ReadCall(j[i], where.At(i), site));
  } else {
    calls.push_back(ReadCall(j, where, site));
  }
  return calls;
}

Template::Node ReadNode(const json& j, const Where& where);

void ReadParts(Template::Node& node, const json& j, const Where& where) {
  if (auto it = j.find("image"); it != j.end()) {
    const Where at = where.At("image");
    RequireObject(*it, at, {"sprite", "color", "fill", "fillAmount"});
    // The part is created as soon as its key is there, so an empty object still adds an image with
    // its default values. The text, button and toggle parts below work the same way.
    auto& image = node.image.emplace();
    Optional(*it, "sprite", at, image.sprite, ReadString);
    Optional(*it, "color", at, image.color, ReadColor);
    Optional(*it, "fillAmount", at, image.fillAmount, ReadFloat);
    Optional(*it, "fill", at, image.fill, [](const json& v, const Where& w) { return ReadName(v, w, kFills); });
  }
  if (auto it = j.find("text"); it != j.end()) {
    const Where at = where.At("text");
    RequireObject(*it, at, {"value", "font", "size", "color", "align", "lineSpacing", "fit", "minSize"});
    auto& text = node.text.emplace();
    Optional(*it, "value", at, text.value, ReadString);
    Optional(*it, "font", at, text.font, ReadString);
    Optional(*it, "size", at, text.size, ReadFloat);
    Optional(*it, "color", at, text.color, ReadColor);
    Optional(*it, "align", at, text.align, [](const json& v, const Where& w) { return ReadName(v, w, kAligns); });
    Optional(*it, "lineSpacing", at, text.lineSpacing, ReadFloat);
    Optional(*it, "fit", at, text.fit, ReadBool);
    Optional(*it, "minSize", at, text.minSize, ReadFloat);
  }
  if (auto it = j.find("button"); it != j.end()) {
    const Where at = where.At("button");
    RequireObject(*it, at, {"interactable", "onClick"});
    auto& button = node.button.emplace();
    Optional(*it, "interactable", at, button.interactable, ReadBool);
    if (it->contains("onClick")) button.onClick = ReadCalls((*it)["onClick"], at.At("onClick"), CallSite::Button);
  }
  if (auto it = j.find("toggle"); it != j.end()) {
    const Where at = where.At("toggle");
    RequireObject(*it, at, {"isOn", "interactable", "group", "onValueChanged"});
    auto& toggle = node.toggle.emplace();
    Optional(*it, "isOn", at, toggle.isOn, ReadBool);
    Optional(*it, "interactable", at, toggle.interactable, ReadBool);
    Optional(*it, "group", at, toggle.group, ReadString);
    toggle.groupWhere = at.At("group").Path();
    if (it->contains("onValueChanged")) {
      toggle.onValueChanged = ReadCalls((*it)["onValueChanged"], at.At("onValueChanged"), CallSite::Toggle);
    }
  }
  if (auto it = j.find("toggleGroup"); it != j.end()) {
    const Where at = where.At("toggleGroup");
    RequireObject(*it, at, {"allowSwitchOff"});
    node.toggleGroup = true;
    Optional(*it, "allowSwitchOff", at, node.toggleGroupAllowSwitchOff, ReadBool);
  }
  if (auto it = j.find("pointer"); it != j.end()) {
    const Where at = where.At("pointer");
    RequireObject(*it, at, {"down", "beginDrag", "drag", "endDrag", "up", "click"});
    for (size_t k = 0; k < kPointerKeys.size(); ++k) {
      if (auto handler = it->find(kPointerKeys[k]); handler != it->end()) {
        node.pointer[k] = ReadCall(*handler, at.At(kPointerKeys[k]), CallSite::Pointer);
      }
    }
  }
}

// Types and field names are checked here, so a wrong name fails when the template is loaded. The
// field values are not looked at until Resolve hands them to the fields' own readers.
void ReadComponents(Template::Node& node, const json& list, const Where& where) {
  if (!list.is_array()) where.Fail("expected a list of components");
  for (size_t i = 0; i < list.size(); ++i) {
    const Where at = where.At(i);
    const json& entry = list[i];
    RequireObject(entry, at, {"type", "enabled", "fields"});
    if (!entry.contains("type")) at.Fail("a component needs a \"type\"");
    const std::string typeName = ReadString(entry["type"], at.At("type"));
    Template::Node::ComponentKeys declared;
    declared.type = ComponentRegistry::Find(typeName);
    if (!declared.type) at.At("type").Fail(fmt::format("no component type \"{}\" is registered", typeName));
    Optional(entry, "enabled", at, declared.enabled, ReadBool);
    declared.where = at.Path();
    if (auto fields = entry.find("fields"); fields != entry.end()) {
      if (!fields->is_object()) at.At("fields").Fail("expected an object of fields");
      // This loop has no exception for names starting with "//", so the comment keys accepted
      // elsewhere are refused as unknown fields.
      for (const auto& [name, value] : fields->items()) {
        if (!declared.type->FindField(name)) {
          at.At("fields").At(name).Fail(fmt::format("\"{}\" has no field \"{}\"", typeName, name));
        }
      }
      // A copy, as the parsed document is gone once Parse returns.
      declared.fields = *fields;
    }
    node.components.push_back(std::move(declared));
  }
}

Template::Node ReadNode(const json& j, const Where& where) {
  RequireObject(j, where,
                {"name", "template", "pos", "size", "scale", "rotation", "anchor", "active", "alpha", "raycast", "clip", "image",
                 "text", "button", "toggle", "toggleGroup", "pointer", "components", "children"});
  Template::Node node;
  node.path = where.Path();
  Optional(j, "name", where, node.name, ReadString);
  // Only the path is noted. The other template is loaded in Build, so a missing one goes unnoticed
  // until the first instantiation.
  if (j.contains("template")) node.templatePath = ReadString(j["template"], where.At("template"));
  Optional(j, "pos", where, node.pos, ReadVec2);
  Optional(j, "size", where, node.size, ReadVec2);
  Optional(j, "anchor", where, node.anchor, ReadVec2);
  // A single number scales both axes: 2 becomes {2, 2}. ToJson uses this short form when x and y
  // are equal.
  Optional(j, "scale", where, node.scale, [](const json& v, const Where& w) {
    if (v.is_number()) return Vec2{v.get<float>(), v.get<float>()};
    return ReadVec2(v, w);
  });
  Optional(j, "rotation", where, node.rotation, ReadFloat);
  Optional(j, "alpha", where, node.alpha, ReadFloat);
  Optional(j, "active", where, node.active, ReadBool);
  Optional(j, "raycast", where, node.raycast, ReadBool);
  Optional(j, "clip", where, node.clip, ReadBool);
  ReadParts(node, j, where);
  if (j.contains("components")) ReadComponents(node, j["components"], where.At("components"));
  if (auto children = j.find("children"); children != j.end()) {
    if (!children->is_array()) where.At("children").Fail("expected a list of views");
    // Recurses with the index added to the path, so an error deep in the tree names the exact
    // child. Children keep the order of the list.
    for (size_t i = 0; i < children->size(); ++i) node.children.push_back(ReadNode((*children)[i], where.At("children").At(i)));
  }
  return node;
}

// --- The cache -------------------------------------------------------------------------

struct Cache {
  // Adding entries does not move the templates already held, so references returned by Load stay
  // valid while further templates are loaded. ClearCache and the reset in TheCache end them.
  std::map<std::string, std::unique_ptr<Template>, std::less<>> byPath;
};
std::unique_ptr<Cache> g_cache;

Cache& TheCache() {
  if (!g_cache) {
    g_cache = std::make_unique<Cache>();
    // Registered along with each creation, so a cache made again after a reset gets its own reset
    // too.
    platform::Singletons::Register([] { g_cache.reset(); });
  }
  return *g_cache;
}

}  // namespace

// --- Loading ---------------------------------------------------------------------------

Template::Template(std::string name, std::string file, std::shared_ptr<const Node> root)
    : m_name(std::move(name)), m_file(std::move(file)), m_root(std::move(root)) {}

Template Template::Parse(std::string_view text, std::string name, std::string file) {
  std::string error;
  std::optional<json> parsed = platform::SafeJson::Parse(text, error);
  if (!parsed) throw TemplateError(fmt::format("template {} {}", file, error));
  const json document = std::move(*parsed);
  // The Where objects point at `file`, so the whole tree has to be read before `file` is moved
  // into the template on the next line.
  auto root = std::make_shared<Node>(ReadNode(document, Where(file, "")));
  return Template(std::move(name), std::move(file), std::move(root));
}

Template Template::FromText(std::string_view text, std::string name) {
  // Copied before `name` is moved from. The name also stands in for the file in error messages,
  // and the result does not enter the cache.
  std::string file = name;
  return Parse(text, std::move(name), std::move(file));
}

// Cached by assets folder and path, so a hit needs no look at the disk.
const Template& Template::Load(std::string_view path) {
  Cache& cache = TheCache();
  // The assets folder is part of the key, so the same path under another root is a separate entry.
  // The line break keeps the two parts from running into each other.
  const std::string key = platform::Resources::Root().string() + '\n' + std::string(path);
  if (auto it = cache.byPath.find(key); it != cache.byPath.end()) return *it->second;
  const std::string file = platform::Resources::Locate(path, {".json"}).string();
  const std::string text = platform::Resources::LoadText(path);
  // Stored only after parsing has succeeded. When it throws, nothing is cached and the next call
  // reads the file again.
  auto loaded = std::make_unique<Template>(Parse(text, std::string(path), fmt::format("{} ({})", path, file)));
  return *cache.byPath.emplace(key, std::move(loaded)).first->second;
}

// Looks for the file without reading it, so Load can still throw a TemplateError for a path that
// exists. Exceptions other than ResourceError pass through.
bool Template::Exists(std::string_view path) {
  try {
    platform::Resources::Locate(path, {".json"});
    return true;
  } catch (const platform::ResourceError&) {
    return false;
  }
}

void Template::ClearCache() {
  // Destroys the cached templates, so a reference obtained from Load must not be used afterwards.
  // It must not run during a build either, as the pending steps refer to nodes and file names of
  // nested templates held here.
  if (g_cache) g_cache->byPath.clear();
}

// --- Building ----------------------------------------------------------------------------

struct Template::BuildState {
  std::vector<std::string> chain;                 // nested templates being built
  std::vector<Component*> components;             // in tree order, to wake
  // The four lists hold work that needs the finished tree. Apply fills them and Resolve runs them
  // in this order.
  std::vector<std::function<void()>> positions;   // run once the tree is in place
  std::vector<std::function<void()>> fields;
  std::vector<std::function<void()>> groups;
  std::vector<std::function<void()>> bindings;
};

namespace {

// Finds the component to call, taking the first match in a view's component order. With "at", only
// the named view is searched. Without it the search climbs from the bound view, and under
// InstantiateUnder it can go past the template's root into the parent's own ancestors, because the
// tree has been adopted by then.
Component& BoundComponent(View& view, const Binding& call, const Where& where) {
  View* start = &view;
  if (!call.at.empty()) {
    start = view.Find(call.at);
    if (!start) where.At("at").Fail(fmt::format("no view \"{}\" from \"{}\"", call.at, view.Name()));
    for (const auto& component : start->Components()) {
      if (call.type->IsTypeOf(*component)) return *component;
    }
    where.Fail(fmt::format("no component \"{}\" on \"{}\"", call.type->Name(), start->Name()));
  }
  for (View* at = start; at; at = at->Parent()) {
    for (const auto& component : at->Components()) {
      if (call.type->IsTypeOf(*component)) return *component;
    }
  }
  where.Fail(fmt::format("no component \"{}\" on \"{}\" or above it", call.type->Name(), view.Name()));
}

// The listener body: the bound method, while the component's view lives.
std::function<void(const CallArgs&)> Bind(View& view, const Binding& call, const std::string& file) {
  const Where where(file, call.where);
  Component& component = BoundComponent(view, call, where);
  const FieldContext context(file, call.where, view);
  // The component is found and the argument bound once, while building, so a mistake shows up at
  // instantiation and not at the first click.
  BoundCall bound = call.method->bind(call.arg ? &*call.arg : nullptr, context);
  // Watches the component's own view, which may be an ancestor of the one that raises the event or
  // another view named by "at".
  return [ref = component.Owner().Ref(), &component, bound = std::move(bound)](const CallArgs& args) {
    if (ref.Live()) bound(component, args);
  };
}

}  // namespace

// Builds a node from the inside out. With "template", the included root is built first and this
// node's keys are then applied over it, and its children are added after those the included
// template brought along. The steps it leaves in `state` have yet to be run by Resolve.
std::unique_ptr<View> Template::Build(const Node& node, const std::string& file, BuildState& state) {
  std::unique_ptr<View> view;
  if (!node.templatePath.empty()) {
    const Where where(file, node.path + "/template");
    // The outermost template is not in the chain, so a loop through it shows one round later. If a
    // includes b and b includes a, building a puts b and then a in the chain, and the second b is
    // refused.
    if (std::find(state.chain.begin(), state.chain.end(), node.templatePath) != state.chain.end()) {
      where.Fail(fmt::format("\"{}\" includes itself", node.templatePath));
    }
    const Template* inner = nullptr;
    try {
      inner = &Load(node.templatePath);
    } catch (const TemplateError&) {
      // An error inside the included file already names its place there and goes on unchanged. A
      // resource error is reported at the node that asked for the template.
      throw;
    } catch (const platform::ResourceError& e) {
      where.Fail(e.what());
    }
    state.chain.push_back(node.templatePath);
    // Passes the included template's own file name, so errors in its nodes, including those from
    // deferred steps, name the right file.
    view = Build(*inner->m_root, inner->m_file, state);
    // Removed again so that siblings may include the same template; only nesting counts as a loop.
    state.chain.pop_back();
  } else {
    view = std::make_unique<View>(node.name.value_or("View"));
  }
  // Runs before the children are built, so a parent's components come before its children's in the
  // list to wake. Components that an including node adds come after those of the whole included
  // template.
  Apply(*view, node, file, state);
  for (const Node& child : node.children) view->Adopt(Build(child, file, state));
  return view;
}

// Sets at once what depends on the view alone and queues the rest in `state`. The queued steps
// hold references to the view, the node and the file name. The views can be adopted meanwhile,
// since ownership moves by pointer and the view itself keeps its address.
void Template::Apply(View& view, const Node& node, const std::string& file, BuildState& state) {
  if (node.name) view.SetName(*node.name);
  if (node.size) view.SetSize(*node.size);
  if (node.anchor) view.SetAnchor(*node.anchor);
  if (node.pos) {
    // An anchored position needs the parent's size, known once the tree is in place; the
    // last one given (an override of a nested template) wins.
    state.positions.push_back([&view, pos = *node.pos] { view.SetAnchoredPosition(pos); });
  }
  if (node.scale) view.SetScale(*node.scale);
  if (node.rotation) view.SetRotation(*node.rotation);
  if (node.alpha) view.SetAlpha(*node.alpha);
  if (node.active) view.SetActive(*node.active);
  if (node.raycast) view.SetTakesPointer(*node.raycast);
  if (node.clip) view.SetClipsChildren(*node.clip);

  if (node.image) {
    Image& image = view.AddImage();
    if (node.image->sprite) image.sprite = *node.image->sprite;
    if (node.image->color) image.color = *node.image->color;
    if (node.image->fillAmount) image.fillAmount = *node.image->fillAmount;
    if (node.image->fill) image.fill = *node.image->fill;
  }
  if (node.text) {
    Text& text = view.AddText();
    if (node.text->value) text.value = *node.text->value;
    if (node.text->font) text.font = *node.text->font;
    // The fraction is cut off, not rounded: 18.7 gives 18. The same goes for minSize below.
    if (node.text->size) text.size = static_cast<int>(*node.text->size);
    if (node.text->color) text.color = *node.text->color;
    if (node.text->align) text.align = *node.text->align;
    if (node.text->lineSpacing) text.lineSpacing = *node.text->lineSpacing;
    if (node.text->fit) text.fit = *node.text->fit;
    if (node.text->minSize) text.minSize = static_cast<int>(*node.text->minSize);
  }
  if (node.toggleGroup) {
    ToggleGroup& group = view.AddToggleGroup();
    if (node.toggleGroupAllowSwitchOff) group.allowSwitchOff = *node.toggleGroupAllowSwitchOff;
  }
  if (node.button) {
    Button& button = view.AddButton();
    if (node.button->interactable) button.interactable = *node.button->interactable;
    for (const Binding& call : node.button->onClick) {
      // Queued because the component may sit anywhere in the tree, even on a view that has not
      // been built yet.
      state.bindings.push_back([&view, &button, &call, &file] {
        auto body = Bind(view, call, file);
        button.AddListener([body = std::move(body)] { body({}); }, call.source);
      });
    }
  }
  if (node.toggle) {
    Toggle& toggle = view.AddToggle();
    if (node.toggle->interactable) toggle.interactable = *node.toggle->interactable;
    // Sets the starting state without a notification. At this point the toggle has neither the
    // group nor the listeners from this node, as those follow in Resolve.
    if (node.toggle->isOn) toggle.SetIsOnWithoutNotify(*node.toggle->isOn);
    if (node.toggle->group) {
      // Deferred so that a toggle can name a group that comes later in the tree. The path is
      // followed from the toggle's own view.
      state.groups.push_back([&view, &toggle, &file, group = *node.toggle->group, where = node.toggle->groupWhere] {
        View* owner = view.Find(group);
        if (!owner || !owner->GetToggleGroup()) {
          Where(file, where).Fail(fmt::format("no toggle group at \"{}\" from \"{}\"", group, view.Name()));
        }
        toggle.SetGroup(owner->GetToggleGroup());
      });
    }
    for (const Binding& call : node.toggle->onValueChanged) {
      state.bindings.push_back([&view, &toggle, &call, &file] {
        auto body = Bind(view, call, file);
        // Passes on the toggle's new state and no pointer event, matching what ReadCall allows at
        // this site.
        toggle.AddListener([body = std::move(body)](bool isOn) { body(CallArgs{isOn, nullptr}); }, call.source);
      });
    }
  }
  for (size_t k = 0; k < node.pointer.size(); ++k) {
    if (!node.pointer[k]) continue;
    const Binding& call = *node.pointer[k];
    // The index is captured by value because the loop variable is gone by the time Resolve runs
    // the step.
    state.bindings.push_back([&view, &call, &file, k] {
      auto body = Bind(view, call, file);
      view.SetPointerHandler(static_cast<PointerKind>(k),
                             [body = std::move(body)](const PointerEvent& e) { body(CallArgs{std::nullopt, &e}); }, call.source);
    });
  }
  for (const Node::ComponentKeys& declared : node.components) {
    Component& component = view.AttachComponent(declared.type->Create(), false);
    if (declared.enabled) component.SetEnabled(*declared.enabled);
    // Collected here and woken together at the end of instantiation, when the fields, groups and
    // bindings are in place.
    state.components.push_back(&component);
    if (declared.fields.is_null()) continue;
    state.fields.push_back([&component, &declared, &file, &view] {
      const FieldContext context(file, declared.where + "/fields", view);
      // Follows the type's field order and not the order in the text, so fields are read in the
      // same sequence however the template lists them. Fields left out of the text are not
      // touched.
      for (const ComponentType::Field& field : declared.type->Fields()) {
        if (auto value = declared.fields.find(field.name); value != declared.fields.end()) {
          field.read(component, *value, context.At(field.name));
        }
      }
    });
  }
}

// Positions come first and bindings last. Within a list the steps run in the order Apply queued
// them, which lets an including node's position replace that of the included root. A failing step
// throws and leaves the remaining ones undone.
void Template::Resolve(BuildState& state) {
  for (auto& step : state.positions) step();
  for (auto& step : state.fields) step();
  for (auto& step : state.groups) step();
  for (auto& step : state.bindings) step();
}

View& Template::InstantiateUnder(View& parent) const {
  BuildState state;
  // Adopted before Resolve, so that the root's position is worked out against the real parent and
  // bindings can find components above the template.
  View& placed = parent.Adopt(Build(*m_root, m_file, state));
  try {
    Resolve(state);
  } catch (...) {
    // Detach hands back ownership, so the half-finished tree is destroyed and the parent is left
    // without it before the error goes on.
    placed.Detach().reset();
    throw;
  }
  Lifecycle::Wake(state.components);
  return placed;
}

// Resolves and wakes the tree while it has no parent, so a binding without "at" can find
// components only up to the template's own root. If a step throws, the local pointer frees the
// tree.
std::unique_ptr<View> Template::InstantiateDetached() const {
  BuildState state;
  std::unique_ptr<View> root = Build(*m_root, m_file, state);
  Resolve(state);
  Lifecycle::Wake(state.components);
  return root;
}

View& Template::Instantiate(std::string_view path, View& parent) { return Load(path).InstantiateUnder(parent); }

std::unique_ptr<View> Template::Instantiate(std::string_view path) { return Load(path).InstantiateDetached(); }

// --- Writing -------------------------------------------------------------------------------

namespace {

// The template-bound listeners: one as itself, more as a list, none as null.
json Sources(const auto& entries) {
  json list = json::array();
  for (const auto& entry : entries) {
    // Listeners without a source did not come from a template and cannot be expressed as text, so
    // they are left out of the result.
    if (!entry.source.empty()) list.push_back(json::parse(entry.source));
  }
  if (list.empty()) return nullptr;
  return list.size() == 1 ? list[0] : list;
}

}  // namespace

// Writes one view and, by recursion, those below it. Values equal to the constants compared here
// are left out, so these must agree with what a new View and its parts start with; otherwise an
// omitted value would come back changed. Included templates are written out in full, without a
// "template" key.
json Template::ToJson(const View& view) {
  json node = json::object();
  node["name"] = view.Name();
  if (view.AnchoredPosition() != Vec2{}) node["pos"] = Floats(view.AnchoredPosition());
  if (view.Size() != Vec2{100, 100}) node["size"] = Floats(view.Size());
  if (view.Anchor() != Vec2{0.5f, 0.5f}) node["anchor"] = Floats(view.Anchor());
  if (view.Scale() != Vec2{1, 1}) {
    node["scale"] = view.Scale().x == view.Scale().y ? json(detail::WriteFloat(view.Scale().x)) : Floats(view.Scale());
  }
  if (view.Rotation() != 0) node["rotation"] = detail::WriteFloat(view.Rotation());
  if (view.Alpha() != 1) node["alpha"] = detail::WriteFloat(view.Alpha());
  if (!view.ActiveSelf()) node["active"] = false;
  // Written whenever it was set explicitly, whether true or false, so the test is on having been
  // set and not on the value.
  if (view.TakesPointerSet()) node["raycast"] = view.TakesPointer();
  if (view.ClipsChildren()) node["clip"] = true;

  if (const Image* image = view.GetImage()) {
    json& out = node["image"] = json::object();
    if (!image->sprite.empty()) out["sprite"] = image->sprite;
    if (image->color != Color::White()) out["color"] = image->color.ToHex();
    if (image->fill != FillDirection::None) out["fill"] = NameOf(kFills, image->fill);
    if (image->fillAmount != 1) out["fillAmount"] = detail::WriteFloat(image->fillAmount);
  }
  if (const Text* text = view.GetText()) {
    json& out = node["text"] = json::object();
    if (!text->value.empty()) out["value"] = text->value;
    if (!text->font.empty()) out["font"] = text->font;
    // A size of 36 is left out and 40 is written as "size": 40. If the default in Text changes,
    // this number has to change with it.
    if (text->size != 36) out["size"] = text->size;
    if (text->color != Color::White()) out["color"] = text->color.ToHex();
    if (text->align != TextAlign::Center) out["align"] = NameOf(kAligns, text->align);
    if (text->lineSpacing != 1) out["lineSpacing"] = detail::WriteFloat(text->lineSpacing);
    if (!text->fit) out["fit"] = false;
    if (text->minSize != 0) out["minSize"] = text->minSize;
  }
  if (const Button* button = view.GetButton()) {
    json& out = node["button"] = json::object();
    if (!button->interactable) out["interactable"] = false;
    if (json calls = Sources(button->Listeners()); !calls.is_null()) out["onClick"] = calls;
  }
  if (const Toggle* toggle = view.GetToggle()) {
    json& out = node["toggle"] = json::object();
    if (toggle->IsOn()) out["isOn"] = true;
    if (!toggle->interactable) out["interactable"] = false;
    // Written as a path from the toggle's view, because Apply looks the group up with Find from
    // that same view.
    if (toggle->Group()) out["group"] = toggle->Group()->Owner().PathFrom(view);
    if (json calls = Sources(toggle->Listeners()); !calls.is_null()) out["onValueChanged"] = calls;
  }
  if (const ToggleGroup* group = view.GetToggleGroup()) {
    json& out = node["toggleGroup"] = json::object();
    if (group->allowSwitchOff) out["allowSwitchOff"] = true;
  }
  json pointer = json::object();
  for (size_t k = 0; k < kPointerKeys.size(); ++k) {
    const std::string& source = view.PointerHandlerSource(static_cast<PointerKind>(k));
    // Handlers with an empty source are skipped, and the "pointer" key is left out altogether when
    // none remain.
    if (!source.empty()) pointer[std::string(kPointerKeys[k])] = json::parse(source);
  }
  if (!pointer.empty()) node["pointer"] = pointer;

  json components = json::array();
  for (const auto& component : view.Components()) {
    const ComponentType* type = ComponentRegistry::TypeOf(*component);
    // A component whose type is not registered has no name that a template could use, so it is
    // skipped.
    if (!type) continue;
    json entry{{"type", type->Name()}};
    if (!component->Enabled()) entry["enabled"] = false;
    json fields = json::object();
    // Writes all fields of the type with their current values; unlike the view's own keys, they
    // are not compared with defaults.
    for (const ComponentType::Field& field : type->Fields()) fields[field.name] = field.write(*component);
    if (!fields.empty()) entry["fields"] = fields;
    components.push_back(entry);
  }
  if (!components.empty()) node["components"] = components;

  if (view.ChildCount() > 0) {
    json children = json::array();
    for (const auto& child : view.Children()) children.push_back(ToJson(*child));
    node["children"] = children;
  }
  return node;
}

}  // namespace ui
