// What ships with the game against what the code asks of it: texts in every column, the keys
// the code names, glyphs the language's font draws, and a clip that decodes for every sound row.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "platform/JsonRecords.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"

namespace fs = std::filesystem;

namespace {

// The keys the game's screens show, including those of screens still to come.
const std::vector<std::string> kKeysTheGameShows = {
    LanguageComponent::kDefaultKey, "TXT_NO_10007", "TXT_NO_20001", "TXT_NO_50001", "TXT_NO_50006",
    "TXT_NO_50011", "TXT_NO_50015", "TXT_NO_50016", "TXT_NO_50017", "TXT_NO_50033", "TXT_NO_50034",
    "TXT_NO_50035", "TXT_NO_50039", "TXT_NO_50040", "TXT_NO_50041", "TXT_NO_50052", "TXT_NO_50055"};

// The sounds the game plays by name.
const std::vector<std::string> kSoundsTheGamePlays = {
    AudioManager::kBgMusicName, "sound_eff_button", "sound_eff_popup", "sound_eff_click_1", "sound_eff_click_2",
    "sound_eff_clear_1", "sound_eff_clear_2", "sound_eff_item_star", "sound_eff_item_hammer", "sound_eff_newNum",
    "sound_eff_victory", "sound_eff_star_2", "sound_eff_coin", "sound_eff_levelUp", "sound_eff_achive",
    "sound_eff_task"};

// Pairs a column's name, used in failure messages, with a pointer to its field, so one loop can
// visit the columns as row.*column.text.
struct Column {
  const char* name;
  std::string TLanguage::*text;
};
// The glyph test looks these names up in its own map and skips those it does not find, so a name
// changed only here would drop that column from the check without a failure.
const std::vector<Column> kColumns = {
    {"L_ZH_CN", &TLanguage::L_ZH_CN}, {"L_ZH_TW", &TLanguage::L_ZH_TW}, {"L_EN", &TLanguage::L_EN},
    {"L_ID", &TLanguage::L_ID},       {"L_HI", &TLanguage::L_HI},       {"L_PT", &TLanguage::L_PT},
    {"L_JP", &TLanguage::L_JP},       {"L_RU", &TLanguage::L_RU}};

// Reads the record array itself, not the table in Configs, because a lookup by key could not show
// two rows with the same ID.
std::vector<TLanguage> LanguageRows() {
  return platform::ReadRecordArray<TLanguage>("Config/Language", platform::Resources::LoadText("Config/Language"));
}

// Code points of UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<std::vector<char32_t>> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. Anything else, such as a stray continuation byte, gives 0 and is rejected.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    // Rejecting a sequence cut off by the end of the text also keeps the inner loop within bounds.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // The mask leaves the payload bits of the lead byte: 0x1f for length 2, 0x0f for 3, 0x07 for
    // 4.
    char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return std::nullopt;
      // Each continuation byte adds six bits. For E2 82 AC the lead gives 0x2, then 0x82, then
      // 0x20AC, the euro sign.
      cp = (cp << 6) | (next & 0x3f);
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

TEST(ShippedTexts, EveryRowHasAUniqueKeyAndAllEightColumns) {
  std::set<std::string> keys;
  for (const TLanguage& row : LanguageRows()) {
    EXPECT_FALSE(row.ID.empty());
    // The set's insert reports false for an ID it already holds, which is how a duplicate shows.
    EXPECT_TRUE(keys.insert(row.ID).second) << "two rows for " << row.ID;
    for (const Column& column : kColumns) {
      const std::string& text = row.*column.text;
      // An empty text is reported once and skipped, so the space checks below do not add further
      // failures for it.
      if (text.empty()) {
        ADD_FAILURE() << row.ID << " " << column.name << " is empty";
        continue;
      }
      EXPECT_TRUE(CodePoints(text).has_value()) << row.ID << " " << column.name << " is not UTF-8";
      EXPECT_EQ(text.find_first_not_of(" \t\n"), 0u) << row.ID << " " << column.name << " starts with a space";
      // A text of nothing but spaces fails both checks, since each search then returns npos.
      EXPECT_EQ(text.find_last_not_of(" \t\n"), text.size() - 1) << row.ID << " " << column.name << " ends with a space";
    }
  }
}

// Every "TXT_NO_" key written in the sources or the templates, and every key the screens name.
TEST(ShippedTexts, EveryKeyTheCodeUsesHasARow) {
  Configs::LoadLanguage();
  std::map<std::string, std::string> used;  // key -> where it was seen first
  // emplace keeps the first entry, so a key on this list is reported under the list even when a
  // source file names it too.
  for (const std::string& key : kKeysTheGameShows) used.emplace(key, "the screens' list");
  const std::regex keyPattern("TXT_NO_[0-9]+");
  const fs::path source = NUMBROOK_SOURCE_DIR;
  for (const fs::path& dir : {source / "src", source / "assets" / "Prefabs"}) {
    // A recursive iterator throws on a missing directory, so one that does not exist is passed
    // over.
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".json")) continue;
      std::stringstream text;
      text << std::ifstream(entry.path()).rdbuf();
      const std::string content = text.str();
      // Matches anywhere in the file, so a key that stands only in a comment needs a row as well.
      // A key put together from pieces at run time is not found this way and has to be on the list
      // above.
      for (auto it = std::sregex_iterator(content.begin(), content.end(), keyPattern); it != std::sregex_iterator(); ++it) {
        used.emplace(it->str(), fs::relative(entry.path(), source).string());
      }
    }
  }
  for (const auto& [key, where] : used) EXPECT_TRUE(Configs::TLanguages.ContainsKey(key)) << key << " (" << where << ")";
}

// Hindi has no selectable language and no font of its own, so its column is not drawn.
TEST(ShippedTexts, TheFontOfEachLanguageDrawsEveryGlyphOfItsColumn) {
  const nlohmann::json fonts = nlohmann::json::parse(platform::Resources::LoadText("font/fonts"));
  for (const char* font : {Language::kFontCommon, Language::kFontRu, Language::kFontJapanese,
                           Language::kFontChineseSimplified, Language::kFontChineseTraditional}) {
    // Stops the test here: without its manifest entry a font could not be judged glyph by glyph.
    ASSERT_TRUE(fonts["fonts"].contains(font)) << font << " is not in the font manifest";
  }
  const render::FontManifest manifest = render::FontManifest::Load();
  render::TextRasterizer text(manifest);
  // Gives each drawn column the language id whose font is asked for. A column left out of this
  // map, as L_HI is, is skipped below.
  const std::map<std::string, int> drawnAs = {{"L_ZH_CN", Language::kChineseSimplified},
                                              {"L_ZH_TW", Language::kChineseTraditional},
                                              {"L_EN", Language::kEnglish},
                                              {"L_ID", Language::kIndonesian},
                                              {"L_PT", Language::kPortuguese},
                                              {"L_JP", Language::kJapanese},
                                              {"L_RU", Language::kRussian}};
  // Collecting into sets gives one failure for each font and column, with every code point named
  // once however many rows use it.
  std::map<std::string, std::set<char32_t>> missing;  // "font column" -> code points
  for (const TLanguage& row : LanguageRows()) {
    for (const Column& column : kColumns) {
      const auto language = drawnAs.find(column.name);
      if (language == drawnAs.end()) continue;
      const std::string& font = Language::FontFor(language->second);
      // Text that is not valid UTF-8 yields no code points here; the column test above reports it.
      for (char32_t cp : CodePoints(row.*column.text).value_or(std::vector<char32_t>{})) {
        // Control characters such as the line break are below 0x20 and need no glyph.
        if (cp >= 0x20 && !text.Covers(font, cp)) missing[font + " " + column.name].insert(cp);
      }
    }
  }
  for (const auto& [where, points] : missing) {
    std::string list;
    for (char32_t cp : points) list += fmt::format(" U+{:04X}", static_cast<unsigned>(cp));
    ADD_FAILURE() << where << " cannot draw" << list;
  }
}

// The Portuguese column is Brazilian: words only Portugal uses stand out to a Brazilian player.
TEST(ShippedTexts, ThePortugueseColumnIsBrazilian) {
  // Stems and words in lower case, each with its Brazilian counterpart for the message; "partilh"
  // catches "partilha" as well as "partilhar".
  const std::vector<std::pair<std::string, std::string>> european = {
      {"partilh", "compartilh"}, {"ecrã", "tela"},         {"telemóvel", "celular"}, {"equipa", "equipe"},
      {"utilizador", "usuário"}, {"registo", "registro"}, {"ficheiro", "arquivo"},  {"descarregar", "baixar"}};
  for (const TLanguage& row : LanguageRows()) {
    // The leading space guarantees a byte before every match, so text[at - 1] is valid even when
    // the word opens the text.
    std::string text = " " + row.L_PT;
    // Works byte by byte; the cast to unsigned char is needed because tolower is undefined for
    // negative values, which the bytes of accented letters can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [word, brazilian] : european) {
      // As a word of its own: "partilhar", not the end of "compartilhar".
      for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        // In " compartilhar" the stem is found at 4, after the "m", so it counts as part of a
        // longer word and passes; in " partilhar" it follows the space and fails.
        const bool insideAWord = std::isalpha(static_cast<unsigned char>(text[at - 1])) != 0;
        EXPECT_TRUE(insideAWord)
            << row.ID << " \"" << row.L_PT << "\": in Brazil " << brazilian;
      }
    }
  }
}

// Opens the mixer once for the whole suite, as SDL_mixer needs an open device to convert clips
// when it loads them. The result is kept in s_open for the test to assert on.
class ShippedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must be set before the audio subsystem starts, which is when SDL picks its driver; the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    s_open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  static void TearDownTestSuite() {
    // The mixer is closed before the subsystem it runs on, and only if it was opened.
    if (s_open) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static inline bool s_open = false;
};

TEST_F(ShippedSounds, EveryNamedSoundHasARowWhoseClipDecodes) {
  ASSERT_TRUE(s_open) << "the mixer did not open on the dummy driver: " << SDL_GetError();
  Configs::LoadSound();
  for (const std::string& name : kSoundsTheGamePlays) EXPECT_TRUE(Configs::TSounds.ContainsKey(name)) << name;
  // An empty table would let the loop below pass without checking a single clip.
  ASSERT_FALSE(Configs::TSounds.Empty());
  for (const auto& [name, row] : Configs::TSounds) {
    fs::path file;
    try {
      // Either file type will do. A clip that is not found throws, and the handler turns that into
      // a failure for this row so the remaining rows are still checked.
      file = platform::Resources::Locate(row.Path, {".wav", ".ogg"});
    } catch (const platform::ResourceError& e) {
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    // An expectation, not an assertion, so one bad clip does not hide the others; the null check
    // below then guards the use of the chunk.
    EXPECT_NE(chunk, nullptr) << name << ": " << file << " does not decode: " << Mix_GetError();
    if (chunk) {
      EXPECT_GT(chunk->alen, 0u) << name << " is empty";
      // Freed within the pass, while the mixer is still open, so the clips do not pile up in
      // memory.
      Mix_FreeChunk(chunk);
    }
  }
}

}  // namespace
