// Object templates: JSON files under assets/Prefabs/ that describe a view tree, its
// parts and the components on it with their fields (format: docs/templates.md).
//   ui::View& life = ui::Template::Instantiate("Prefabs/G00105", *bloodBox);
// A template is read once and cached by file. A broken one throws TemplateError naming
// the file and the JSON path; a missing one throws platform::ResourceError.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/View.h"

namespace ui {

class Template {
 public:
  // The template of a resource path ("Prefabs/G00101" is Prefabs/G00101.json).
  static const Template& Load(std::string_view path);
  static bool Exists(std::string_view path);
  static void ClearCache();
  // A template from text; `name` stands for the file in error messages.
  static Template FromText(std::string_view text, std::string name);

  // Load(path) and an instance of it as the last child of `parent`.
  static View& Instantiate(std::string_view path, View& parent);
  // Load(path) and an instance of it that belongs to the caller.
  static std::unique_ptr<View> Instantiate(std::string_view path);

  // Builds the tree, fills the component fields and bindings, then wakes the components
  // (every Awake in tree order, then OnEnable where active).
  View& InstantiateUnder(View& parent) const;
  std::unique_ptr<View> InstantiateDetached() const;

  const std::string& Name() const { return m_name; }

  // The template text of a view tree as it stands: placement, parts, template-bound
  // listeners, and the registered components with every field. Instantiating the text
  // gives the same tree again.
  static nlohmann::json ToJson(const View& root);

  struct Node;

 private:
  struct BuildState;

  Template(std::string name, std::string file, std::shared_ptr<const Node> root);
  static Template Parse(std::string_view text, std::string name, std::string file);
  static std::unique_ptr<View> Build(const Node& node, const std::string& file, BuildState& state);
  static void Apply(View& view, const Node& node, const std::string& file, BuildState& state);
  static void Resolve(BuildState& state);

  std::string m_name;
  std::string m_file;  // how errors name it: the path and the file
  std::shared_ptr<const Node> m_root;
};

}  // namespace ui
