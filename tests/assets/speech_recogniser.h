#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Which of a closed set of phrases a recording says, as heard by an offline
// recogniser nobody here wrote: Debian's pocketsphinx with its en-us model.
// It stands in for a listener when the game's voices are checked. Recordings
// are queued first and recognised in one run, so the model loads once; the
// decoder reads each file as one utterance and is deterministic.
class SpeechRecogniser {
 public:
  // The recogniser when pocketsphinx, its model, sox and flite are all there;
  // nullopt otherwise, with the missing pieces in *missing.
  static std::optional<SpeechRecogniser> find(std::string* missing);

  SpeechRecogniser(SpeechRecogniser&& other) noexcept;
  SpeechRecogniser(const SpeechRecogniser&) = delete;
  SpeechRecogniser& operator=(const SpeechRecogniser&) = delete;
  ~SpeechRecogniser();  // removes its working folder

  // Queues an audio file (any format sox reads) under `id`, resampled by
  // `cents` first (negative lowers pitch and tempo together, as a slower
  // tape). False, with the reason in *error, when sox cannot read it.
  bool add(const std::string& id, const std::filesystem::path& audio, double cents, std::string* error);
  // Queues flite's plain voice (slt, as it comes) speaking `text`.
  bool addSpoken(const std::string& id, const std::string& text, std::string* error);

  // Recognises every queued recording against a grammar that allows exactly
  // one of `phrases` (lower-case words of the model's dictionary). Returns
  // id -> the phrase heard, "" for none; nullopt, with *error, when the
  // recogniser itself fails.
  std::optional<std::map<std::string, std::string>> recognise(const std::vector<std::string>& phrases,
                                                              std::string* error);

 private:
  explicit SpeechRecogniser(std::filesystem::path dir);

  std::filesystem::path dir_;
  std::vector<std::string> ids_;
};
