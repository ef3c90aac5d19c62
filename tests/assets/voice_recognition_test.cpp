// The praise, mistake and title voices talk to children who cannot read yet,
// so their words must come through. An offline recogniser stands in for the
// listener: each built voice must be heard as its own phrase, against a
// grammar of all the phrases plus near misses, as shipped or with the
// generator's brightening undone (the model was trained on adult voices).
// flite's plain voice saying every phrase, in the same run, shows that the
// recogniser itself hears right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/speech_recogniser.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Voice {
  const char* file;
  const char* phrase;  // as the recogniser's dictionary spells it
};

constexpr Voice kVoices[] = {
    {"perfect.mp3", "perfect"},
    {"Vary_Good.mp3", "very good"},
    {"Well_Done.mp3", "well done"},
    {"amzing.mp3", "amazing"},
    {"Excellent.mp3", "excellent"},
    {"GOOD_JOB.mp3", "good job"},
    {"owsome.mp3", "awesome"},
    {"No.mp3", "no no"},
    {"ohono.mp3", "oh no"},
    {"wrong_ans123.mp3", "try again"},
    {"title_vocal.mp3", "indian bride wedding makeover"},
};

// What a smeared voice is easily taken for: pieces of the phrases ("well",
// "good", "no") and other short words a game might say.
constexpr const char* kDistractors[] = {"hello", "well", "good", "no",   "super",
                                        "great", "nice", "yes",  "okay", "wonderful"};

bool underCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

std::string fill(std::string text, const json& params) {
  for (size_t at; (at = text.find("${")) != std::string::npos;) {
    const size_t end = text.find('}', at);
    if (end == std::string::npos) break;
    const auto& v = params.value(text.substr(at + 2, end - at - 2), json());
    text.replace(at, end - at + 1, v.is_string() ? v.get<std::string>() : v.dump());
  }
  return text;
}

// Every voice the asset recipes make -> the cents the generator raised it by:
// the file's defaults, under the item's params, under the variant's values.
std::map<std::string, double> voicePitches(const fs::path& assetSources) {
  std::map<std::string, double> out;
  for (const auto& f : fs::recursive_directory_iterator(assetSources)) {
    const std::string name = f.path().filename().string();
    if (name.size() < 13 || name.substr(name.size() - 13) != ".recipes.json") continue;
    std::ifstream in(f.path());
    const json file = json::parse(in, nullptr, false);
    if (!file.is_object()) continue;
    for (const auto& item : file.value("items", json::array())) {
      if (item.value("kind", "") != "voice") continue;
      json base = file.value("defaults", json::object());
      base.update(item.value("params", json::object()));
      json variants = item.value("variants", json::array());
      if (variants.empty()) variants.push_back(json::object());
      for (const auto& v : variants) {
        json params = base;
        params.update(v);
        json outs = item.value("outs", json::array({item.value("out", "")}));
        for (const auto& o : outs) out[fill(o.get<std::string>(), params)] = params.value("pitch", 0.0);
      }
    }
  }
  return out;
}

// One recogniser run over every voice, both ways, and the plain control voice.
struct Verdicts {
  std::string unavailable;  // what is missing, when the recogniser is not installed
  std::string error;
  std::map<std::string, double> pitches;
  std::map<std::string, std::string> heard;
};

Verdicts recogniseAll() {
  Verdicts v;
  v.pitches = voicePitches(fs::path(TAMBUREL_SOURCE_DIR) / "assets");
  auto recogniser = SpeechRecogniser::find(&v.unavailable);
  if (!recogniser) return v;
  std::vector<std::string> phrases;
  for (size_t i = 0; i < std::size(kVoices); ++i) {
    const Voice& voice = kVoices[i];
    phrases.push_back(voice.phrase);
    const fs::path file = fs::path(TAMBUREL_ASSET_DIR) / voice.file;
    const double cents = v.pitches.count(voice.file) ? v.pitches[voice.file] : 0;
    const std::string id = std::to_string(i);
    if (!recogniser->addSpoken("plain-" + id, voice.phrase, &v.error) ||
        !recogniser->add("shipped-" + id, file, 0, &v.error) ||
        (cents != 0 && !recogniser->add("undone-" + id, file, -cents, &v.error)))
      return v;
  }
  phrases.insert(phrases.end(), std::begin(kDistractors), std::end(kDistractors));
  if (auto heard = recogniser->recognise(phrases, &v.error)) v.heard = std::move(*heard);
  return v;
}

class VoiceRecognition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { verdicts_ = new Verdicts(recogniseAll()); }
  static void TearDownTestSuite() {
    delete verdicts_;
    verdicts_ = nullptr;
  }

  void SetUp() override {
    if (!verdicts_->unavailable.empty()) {
      if (underCi())
        FAIL() << "the voice check needs " << verdicts_->unavailable << " (scripts/install_deps.sh)";
      GTEST_SKIP() << "not installed: " << verdicts_->unavailable;
    }
    ASSERT_TRUE(verdicts_->error.empty()) << verdicts_->error;
  }

  static const std::string& heard(const std::string& id) { return verdicts_->heard.at(id); }

  static Verdicts* verdicts_;
};

Verdicts* VoiceRecognition::verdicts_ = nullptr;

TEST_F(VoiceRecognition, PlainSyntheticVoiceIsHeardAsEveryPhrase) {
  for (size_t i = 0; i < std::size(kVoices); ++i)
    EXPECT_EQ(heard("plain-" + std::to_string(i)), kVoices[i].phrase)
        << "the recogniser mishears flite's plain voice, so its verdict on the game's voices means nothing";
}

TEST_F(VoiceRecognition, EveryVoiceIsHeardAsItsOwnPhrase) {
  for (size_t i = 0; i < std::size(kVoices); ++i) {
    const Voice& voice = kVoices[i];
    const std::string id = std::to_string(i);
    const double cents = verdicts_->pitches.count(voice.file) ? verdicts_->pitches.at(voice.file) : 0;
    const std::string& shipped = heard("shipped-" + id);
    const std::string& undone = cents != 0 ? heard("undone-" + id) : shipped;
    std::cout << voice.file << ": heard \"" << shipped << "\" as shipped, \"" << undone << "\" with its "
              << cents << " cents undone\n";
    EXPECT_TRUE(shipped == voice.phrase || undone == voice.phrase)
        << voice.file << " should say \"" << voice.phrase << "\", but the recogniser heard \"" << shipped
        << "\" as shipped and \"" << undone << "\" with the voice's " << cents
        << " cents of brightening undone";
  }
}

// A voice added to the recipes without a phrase here would never be listened to.
TEST(VoiceRecipes, EveryVoiceIsChecked) {
  const auto pitches = voicePitches(fs::path(TAMBUREL_SOURCE_DIR) / "assets");
  for (const auto& [file, cents] : pitches) {
    bool listed = false;
    for (const Voice& v : kVoices) listed = listed || file == v.file;
    EXPECT_TRUE(listed) << file << " is a voice of the recipes: add it and its phrase to kVoices";
  }
  for (const Voice& v : kVoices)
    EXPECT_TRUE(pitches.count(v.file)) << v.file << " is checked but no voice recipe makes it";
}

}  // namespace
