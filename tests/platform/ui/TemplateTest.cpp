// Templates: every field kind read and written back, nested templates, bindings, and
// errors that name the file and the JSON path.
#include <ostream>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/Resources.h"
#include "platform/ui/Template.h"

namespace {

using nlohmann::json;
using ui::Vec2;
using uitest::CanvasTest;

// Builds view trees from JSON templates and checks the fields, bindings and nesting that come out,
// the JSON written back, and the error text for bad input. Sample offers fields and methods of
// many types, and RegisterSamples ties them to the names the JSON uses. The fixture points the
// resource root at the test assets and registers both components before a test loads anything.
// Broken templates are fed as text through one parameterized test, which also checks that the root
// stays empty.
class Other : public ui::Component {};

// A component with a field of every kind templates support.
class Sample : public ui::Component {
 public:
  int number = 0;
  float speed = 0;
  double ratio = 0;
  bool flag = false;
  std::string label;
  ui::Color tint;
  ui::Color shade;
  Vec2 offset;
  ui::Ease ease = ui::Ease::Linear;
  // Wrapped in its own type rather than a plain string, so a reference to a template is a separate
  // field kind from text such as label.
  ui::TemplatePath popup;
  ui::View* target = nullptr;
  ui::Image* image = nullptr;
  ui::Text* text = nullptr;
  ui::Button* button = nullptr;
  ui::Toggle* toggle = nullptr;
  // Points to a component of a registered type, found through the path of the view that carries
  // it; the test expects the one on "board".
  Other* other = nullptr;
  ui::View* nothing = nullptr;
  std::vector<int> sizes;
  std::vector<ui::Color> colors;
  std::vector<std::string> sprites;
  std::vector<ui::View*> slots;
  std::vector<ui::TemplatePath> templates;
  std::vector<Vec2> places;

  bool targetSetAtAwake = false;
  // Bound methods append here in call order, so one comparison shows which ran, with what argument
  // and when.
  std::vector<std::string> calls;

  void OnClick() { calls.push_back("click"); }
  // The methods differ in their parameter on purpose: none, int, string, bool, float and a pointer
  // event. Each shape needs its own kind of binding.
  void OnProp(int type) { calls.push_back("prop " + std::to_string(type)); }
  void OnPage(const std::string& page) { calls.push_back("page " + page); }
  void OnToggle(bool isOn) { calls.push_back(isOn ? "on" : "off"); }
  void OnSpeed(float value) { calls.push_back("speed " + std::to_string(value)); }
  void OnPress(const ui::PointerEvent& e) { calls.push_back("press at " + std::to_string(static_cast<int>(e.position.y))); }

 protected:
  // Awake runs inside Instantiate, before a test can look, so the result is stored for checking
  // later.
  void Awake() override { targetSetAtAwake = target != nullptr; }
};

// Called from SetUp, so within one process the same names are registered again for each test. The
// strings are the keys that JSON fields and "Sample.OnClick" style bindings refer to.
void RegisterSamples() {
  ui::ComponentRegistry::Register<Other>("Other");
  ui::ComponentRegistry::Register<Sample>("Sample")
      .Field("number", &Sample::number)
      .Field("speed", &Sample::speed)
      .Field("ratio", &Sample::ratio)
      .Field("flag", &Sample::flag)
      .Field("label", &Sample::label)
      .Field("tint", &Sample::tint)
      .Field("shade", &Sample::shade)
      .Field("offset", &Sample::offset)
      .Field("ease", &Sample::ease)
      .Field("popup", &Sample::popup)
      .Field("target", &Sample::target)
      .Field("image", &Sample::image)
      .Field("text", &Sample::text)
      .Field("button", &Sample::button)
      .Field("toggle", &Sample::toggle)
      .Field("other", &Sample::other)
      .Field("nothing", &Sample::nothing)
      .Field("sizes", &Sample::sizes)
      .Field("colors", &Sample::colors)
      .Field("sprites", &Sample::sprites)
      .Field("slots", &Sample::slots)
      .Field("templates", &Sample::templates)
      .Field("places", &Sample::places)
      .Method("OnClick", &Sample::OnClick)
      .Method("OnProp", &Sample::OnProp)
      .Method("OnPage", &Sample::OnPage)
      .Method("OnToggle", &Sample::OnToggle)
      .Method("OnSpeed", &Sample::OnSpeed)
      .Method("OnPress", &Sample::OnPress);
}

// Parses the file directly, without the template code, to give an independent value to compare
// written output with.
json FileJson(const std::string& name) {
  return json::parse(platform::Resources::LoadText("Prefabs/" + name));
}

class UiTemplate : public CanvasTest {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, which is why TearDown sets it back to the source
    // assets for tests that run later.
    platform::Resources::SetRoot(UI_TEST_ASSETS);
    RegisterSamples();
  }
  void TearDown() override { platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS); }
};

TEST_F(UiTemplate, EveryFieldKindIsReadAndWrittenBack) {
  // With a parent given, the parent owns the new tree and a reference comes back.
  ui::View& view = ui::Template::Instantiate("Prefabs/Everything", Root());
  const Sample& sample = *view.GetComponent<Sample>();
  EXPECT_EQ(sample.number, 7);
  EXPECT_FLOAT_EQ(sample.speed, 0.3f);
  EXPECT_EQ(sample.ease, ui::Ease::OutBack);
  EXPECT_EQ(sample.tint, *ui::Color::FromHex("#FF8800"));
  EXPECT_EQ(sample.target, view.Find("board/cell"));
  EXPECT_EQ(sample.image, view.Find("board/cell")->GetImage());
  EXPECT_EQ(sample.other, view.Find("board")->GetComponent<Other>());
  EXPECT_FALSE(sample.other->Enabled());
  // The list mixes a nested path, a direct child and the view that holds the component itself, and
  // must keep that order.
  EXPECT_EQ(sample.slots, (std::vector<ui::View*>{view.Find("board/cell"), view.Find("score"), &view}));
  EXPECT_EQ(sample.places[1], (Vec2{2.5f, -3}));
  EXPECT_TRUE(sample.targetSetAtAwake);  // fields are filled before any Awake
  EXPECT_EQ(view.Find("score")->LocalPosition(), (Vec2{0, 360}));  // anchored to the top
  EXPECT_TRUE(view.Find("choices/first")->GetToggle()->IsOn());

  // The comparison is between parsed values, so spacing and key order in the file do not matter. A
  // missing key or an extra default written out does.
  const json written = ui::Template::ToJson(view);
  EXPECT_EQ(written, FileJson("Everything")) << written.dump(2);
  // And the written text builds the same tree again.
  ui::View& again = ui::Template::FromText(written.dump(), "written").InstantiateUnder(Root());
  // Writing the rebuilt tree must give the same JSON, which shows that nothing is lost on the way
  // through text.
  EXPECT_EQ(ui::Template::ToJson(again), written);
}

TEST_F(UiTemplate, BindingsCallTheNearestComponentWithTheirArguments) {
  ui::View& view = ui::Template::Instantiate("Prefabs/Everything", Root());
  Sample& sample = *view.GetComponent<Sample>();
  // Both this and interactable must be on for the tap to count: inactive views are not hit, and a
  // disabled button swallows its click.
  view.Find("buttons")->SetActive(true);
  view.Find("buttons/ok")->GetButton()->interactable = true;
  // Moves the two buttons 600 units apart so that each tap reaches the intended one.
  view.Find("buttons/ok")->SetLocalPosition({0, -300});
  view.Find("buttons/page")->SetLocalPosition({0, 300});

  Tap(view.Find("buttons/ok")->Position());
  // Click runs the button's bindings without a pointer, so it leaves no "press at" line. The later
  // tap on the same button does, with the y of 300 set above.
  view.Find("buttons/page")->GetButton()->Click();
  view.Find("buttons/page")->SetTakesPointer(true);
  Tap(view.Find("buttons/page")->Position());
  view.Find("choices/second")->GetToggle()->SetIsOn(true);
  view.Find("choices/first")->GetToggle()->SetIsOn(false);
  // The float argument shows six decimals because std::to_string prints floats that way.
  EXPECT_EQ(sample.calls, (std::vector<std::string>{"click", "prop 2", "page shop", "press at 300", "click",
                                                    "page shop", "off", "speed 0.500000"}));
}

TEST_F(UiTemplate, NestedTemplatesTakeOverridesAndExtraChildren) {
  ui::View& dialog = ui::Template::Instantiate("Prefabs/Dialog", Root());
  ui::View& ok = *dialog.Find("btn_ok");
  EXPECT_EQ(ok.LocalPosition(), (Vec2{0, -160}));
  EXPECT_EQ(ok.Size(), (Vec2{280, 96}));
  EXPECT_EQ(ok.GetImage()->sprite, "shape/rounded28");
  EXPECT_EQ(ok.GetImage()->color, *ui::Color::FromHex("#27AE60"));
  // Ends the test if the child is missing, since the next line dereferences it.
  ASSERT_NE(ok.Find("label"), nullptr);
  EXPECT_EQ(ok.Find("label")->GetText()->value, "OK");
  // The badge and the label are both children of the same button: extra children are added to
  // those of the nested template and do not replace them.
  EXPECT_NE(ok.Find("badge"), nullptr);
  EXPECT_EQ(dialog.Find("btn_cancel")->LocalPosition(), (Vec2{-160, -180}));
  // Equal addresses mean that a second Load returns the cached template instead of parsing again.
  EXPECT_EQ(&ui::Template::Load("Prefabs/common/button"), &ui::Template::Load("Prefabs/common/button"));
  EXPECT_TRUE(ui::Template::Exists("Prefabs/Dialog"));
  EXPECT_FALSE(ui::Template::Exists("Prefabs/Nothing"));
}

TEST_F(UiTemplate, ADetachedInstanceBelongsToTheCaller) {
  // Without a parent the caller gets a unique_ptr, so the tree dies with this variable unless it
  // is handed on.
  std::unique_ptr<ui::View> button = ui::Template::Instantiate("Prefabs/common/button");
  EXPECT_EQ(button->Parent(), nullptr);
  EXPECT_EQ(button->Name(), "button");
  // A missing file asked for directly throws ResourceError. The same problem met inside a template
  // is reported as TemplateError, so that it can carry a JSON path.
  EXPECT_THROW(ui::Template::Instantiate("Prefabs/Nothing"), platform::ResourceError);
}

// One bad template with two fragments its error message must hold. The pointers refer to string
// literals, so copying a case is cheap and needs no ownership.
struct Broken {
  const char* text;
  const char* where;  // the JSON path the error must name
  const char* what;
};

// GoogleTest finds this by argument lookup and shows the JSON path for a case instead of its raw
// bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.where; }

// Adds the parameter to the existing fixture, so these cases run with the same asset root and
// registered components.
class UiBrokenTemplate : public UiTemplate, public ::testing::WithParamInterface<Broken> {};

TEST_P(UiBrokenTemplate, NamesTheFileAndThePath) {
  const Broken c = GetParam();
  try {
    // Parsing and building sit in one try block because an error may come from either step.
    ui::Template::FromText(c.text, "Prefabs/Broken").InstantiateUnder(Root());
    FAIL() << "no error for " << c.text;
  } catch (const ui::TemplateError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Prefabs/Broken"), std::string::npos) << message;
    // The words around the path make the match exact: " at /button/onClick:" is not found in a
    // message about "/button/onClick/0".
    EXPECT_NE(message.find(std::string(" at ") + c.where + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
  EXPECT_EQ(Root().ChildCount(), 0u);  // nothing half-built is left behind
}

// Paths go as deep as the fault: sizes [1, 2.5] is reported at "/sizes/1", the second element,
// while a colors value that is not a list is reported at the field itself. Values are not
// converted, so the string "7" is refused for an int. Bindings are checked when the tree is built,
// not at the first click: an unknown method, a missing argument or a pointer handler used as
// onClick fails at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBrokenTemplate,
    ::testing::Values(
        Broken{R"({"name": "x", "children": [{"imgae": {}}]})", "/children/0/imgae", "unknown key"},
        Broken{R"({"children": [{}, {"image": {"color": "orange"}}]})", "/children/1/image/color", "colour"},
        Broken{R"({"pos": [1]})", "/pos", "expected [x, y]"},
        Broken{R"({"text": {"align": "middle"}})", "/text/align", "expected one of"},
        Broken{R"({"components": [{"type": "Nope"}]})", "/components/0/type", "no component type \"Nope\""},
        Broken{R"({"components": [{"type": "Sample", "fields": {"numbr": 1}}]})", "/components/0/fields/numbr",
               "no field \"numbr\""},
        Broken{R"({"components": [{"type": "Sample", "fields": {"number": "7"}}]})", "/components/0/fields/number",
               "whole number"},
        Broken{R"({"components": [{"type": "Sample", "fields": {"sizes": [1, 2.5]}}]})",
               "/components/0/fields/sizes/1", "whole number"},
        Broken{R"({"components": [{"type": "Sample", "fields": {"colors": "#FFFFFF"}}]})",
               "/components/0/fields/colors", "expected a list"},
        Broken{R"({"components": [{"type": "Sample", "fields": {"target": "board/cell"}}]})",
               "/components/0/fields/target", "no view \"board/cell\""},
        Broken{R"({"children": [{"name": "t"}], "components": [{"type": "Sample", "fields": {"image": "t"}}]})",
               "/components/0/fields/image", "has no image"},
        Broken{R"({"children": [{"name": "t"}], "components": [{"type": "Sample", "fields": {"other": "t"}}]})",
               "/components/0/fields/other", "no component"},
        Broken{R"({"button": {"onClick": "Sample.OnClik"}})", "/button/onClick", "has no method \"OnClik\""},
        Broken{R"({"button": {"onClick": "Sample.OnProp"}})", "/button/onClick", "needs an \"arg\""},
        Broken{R"({"button": {"onClick": "Sample.OnPress"}})", "/button/onClick", "pointer handler"},
        Broken{R"({"button": {"onClick": ["Sample.OnClick"]}})", "/button/onClick/0", "no component \"Sample\""},
        Broken{R"({"components": [{"type": "Sample"}], "button": {"onClick": {"method": "Sample.OnProp", "arg": "x"}}})",
               "/button/onClick/arg", "whole number"},
        Broken{R"({"toggle": {"group": "nowhere"}})", "/toggle/group", "no toggle group"},
        Broken{R"({"children": [{"template": "Prefabs/Missing"}]})", "/children/0/template", "missing resource"}));

TEST_F(UiTemplate, ErrorsInAFileNameTheFile) {
  try {
    ui::Template::Instantiate("Prefabs/Bad", Root());
    FAIL();
  } catch (const ui::TemplateError& e) {
    const std::string message = e.what();
    // The message holds both the name used to load the template and the path of the file behind
    // it.
    EXPECT_NE(message.find("Prefabs/Bad ("), std::string::npos) << message;
    EXPECT_NE(message.find("Bad.json) at /children/1/image/color:"), std::string::npos) << message;
  }
  try {
    // The template names itself as a child. Without a check for that, loading would recurse
    // without end.
    ui::Template::Instantiate("Prefabs/Loop", Root());
    FAIL();
  } catch (const ui::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Loop.json) at /children/0/template: \"Prefabs/Loop\" includes itself"),
              std::string::npos)
        << e.what();
  }
  try {
    ui::Template::FromText("{\"name\": \"x\",\n \"size\": [1, 2],,}", "Prefabs/Syntax");
    FAIL();
  } catch (const ui::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Prefabs/Syntax"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

}  // namespace
