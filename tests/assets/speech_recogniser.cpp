/*
 * Turns recordings into recognised phrases by running command-line tools as child processes and
 * passing files between them in one temporary directory. An object comes from a lookup that
 * succeeds only when the tools and the model are present. Recordings are then added, either from
 * an audio file or from text spoken by flite, and sox converts each to a 16 kHz mono 16-bit WAV
 * named after its id. Recognition comes last: it writes a grammar and the list of added ids, runs
 * the decoder once over them all and maps each id to the words heard. The object owns the
 * directory and deletes it when destroyed.
 */
#include "tests/assets/speech_recogniser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Where Debian's pocketsphinx-en-us puts the acoustic model and dictionary.
const fs::path kModel = "/usr/share/pocketsphinx/model/en-us/en-us";
const fs::path kDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
// The model's sample rate.
constexpr const char* kRate = "16000";

// An unset PATH finds nothing, and empty entries, as in "/bin::/usr/bin", are skipped.
bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Keeps the end of the log, where a failing tool usually says why: 1000 characters become "..."
// and the last 600. An unreadable file gives an empty string.
std::string tail(const fs::path& file, size_t maxChars = 600) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  const std::string text = s.str();
  return text.size() > maxChars ? "..." + text.substr(text.size() - maxChars) : text;
}

// Runs a tool from PATH with these arguments, no shell in between, its output
// appended to `log`. True when it exits with 0; otherwise *error says why.
bool run(const std::vector<std::string>& argv, const fs::path& log, std::string* error) {
  // The pointers borrow the strings in `argv`, which must stay unchanged until the spawn returns;
  // the null entry ends the list.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Actions run in the order they were added, so standard output must already point at the log
  // when standard error is made a copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so the message is built from that and not from
  // errno.
  if (spawned != 0) {
    *error = argv[0] + " did not start: " + std::generic_category().message(spawned);
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait before the child ends, so it is tried again.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  *error = argv[0] + " failed: " + tail(log);
  return false;
}

// Ids become file names and lines of the decoder's control file.
bool plainId(const std::string& id) {
  // The unsigned char parameter matters: isalnum is undefined for negative values, which plain
  // char can give for non-ASCII bytes.
  return !id.empty() && std::all_of(id.begin(), id.end(),
                                    [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

// Gathers everything that is absent before giving up, so one message names it all. `missing` may
// be null.
std::optional<SpeechRecogniser> SpeechRecogniser::find(std::string* missing) {
  std::vector<std::string> absent;
  if (!onPath("pocketsphinx_batch")) absent.push_back("pocketsphinx_batch (Debian package pocketsphinx)");
  if (!fs::is_regular_file(kModel / "mdef") || !fs::is_regular_file(kDictionary))
    absent.push_back("the en-us model " + kModel.string() + " (Debian package pocketsphinx-en-us)");
  if (!onPath("sox")) absent.push_back("sox (Debian packages sox, libsox-fmt-mp3)");
  if (!onPath("flite")) absent.push_back("flite (Debian package flite)");
  if (!absent.empty()) {
    std::string text;
    for (const auto& a : absent) text += (text.empty() ? "" : ", ") + a;
    if (missing) *missing = text;
    return std::nullopt;
  }
  // The process id separates concurrent processes and the counter separates objects within one,
  // giving names such as "tamburel-speech-4242-0".
  static std::atomic<int> serial{0};
  return SpeechRecogniser(fs::temp_directory_path() /
                          ("tamburel-speech-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)));
}

SpeechRecogniser::SpeechRecogniser(fs::path dir) : dir_(std::move(dir)) {
  // A process id can be reused, so an old directory of this name is emptied first; logs are opened
  // for appending and would otherwise keep old text.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

SpeechRecogniser::SpeechRecogniser(SpeechRecogniser&& other) noexcept
    : dir_(std::move(other.dir_)), ids_(std::move(other.ids_)) {
  // A moved-from path has no guaranteed value; clearing it keeps the old object's destructor from
  // deleting the directory the new one owns.
  other.dir_.clear();
}

SpeechRecogniser::~SpeechRecogniser() {
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

bool SpeechRecogniser::add(const std::string& id, const fs::path& audio, double cents, std::string* error) {
  if (!plainId(id)) {
    *error = "recording id '" + id + "' must be letters, digits, '_' or '-'";
    return false;
  }
  // -R fixes sox's dither seed, so the same file always gives the decoder the same samples.
  std::vector<std::string> argv = {"sox",
                                   "-V1",
                                   "-R",
                                   audio.string(),
                                   "-r",
                                   kRate,
                                   "-c",
                                   "1",
                                   "-b",
                                   "16",
                                   (dir_ / (id + ".wav")).string()};
  // The speed effect shifts pitch and tempo together: 100 cents is a semitone up, 1200 doubles the
  // speed, and negative values slow it down.
  if (cents != 0) argv.insert(argv.end(), {"speed", std::to_string(cents) + "c"});
  if (!run(argv, dir_ / (id + ".log"), error)) return false;
  // Listed only after sox succeeds, so a failed conversion never reaches the decoder's control
  // file.
  ids_.push_back(id);
  return true;
}

bool SpeechRecogniser::addSpoken(const std::string& id, const std::string& text, std::string* error) {
  if (!plainId(id)) {
    *error = "recording id '" + id + "' must be letters, digits, '_' or '-'";
    return false;
  }
  // Needs a name other than id.wav, because sox reads this file while writing that one.
  const fs::path spoken = dir_ / (id + "-spoken.wav");
  if (!run({"flite", "-voice", "slt", "-t", text, "-o", spoken.string()}, dir_ / (id + ".log"), error))
    return false;
  return add(id, spoken, 0, error);
}

std::optional<std::map<std::string, std::string>> SpeechRecogniser::recognise(
    const std::vector<std::string>& phrases, std::string* error) {
  {
    // The enclosing block closes both streams, flushing them to disk before the decoder starts.
    // Phrases go in unescaped as alternatives: "a b" and "c d" become "a b | c d".
    std::ofstream grammar(dir_ / "phrases.jsgf");
    grammar << "#JSGF V1.0;\ngrammar phrases;\npublic <phrase> = ";
    for (size_t i = 0; i < phrases.size(); ++i) grammar << (i ? " | " : "") << phrases[i];
    grammar << ";\n";
    std::ofstream control(dir_ / "recordings.ctl");
    // Bare ids suffice, since the decoder adds the directory and ".wav" from -cepdir and -cepext.
    for (const auto& id : ids_) control << id << "\n";
  }
  const fs::path hypotheses = dir_ / "heard.txt";
  // Batch mode takes each file whole as one utterance (no voice-activity
  // splitting at a comma's pause); -adchdr skips the WAV header.
  if (!run({"pocketsphinx_batch",
            "-hmm",
            kModel.string(),
            "-dict",
            kDictionary.string(),
            "-jsgf",
            (dir_ / "phrases.jsgf").string(),
            "-ctl",
            (dir_ / "recordings.ctl").string(),
            "-cepdir",
            dir_.string(),
            "-cepext",
            ".wav",
            "-adcin",
            "yes",
            "-adchdr",
            "44",
            "-hyp",
            hypotheses.string(),
            "-logfn",
            (dir_ / "pocketsphinx.log").string()},
           dir_ / "pocketsphinx.out", error))
    return std::nullopt;

  // One line per recording: "the words heard (id score)".
  std::map<std::string, std::string> heard;
  // Every added id gets an entry up front, so a recording the decoder gives no line for maps to
  // empty words.
  for (const auto& id : ids_) heard[id] = "";
  std::ifstream in(hypotheses);
  for (std::string line; std::getline(in, line);) {
    // "good morning (clip_1 -2345)" splits at its last parenthesis into the words "good morning"
    // and the id "clip_1".
    const size_t open = line.rfind('(');
    if (open == std::string::npos) continue;
    std::string words = line.substr(0, open);
    // If only spaces precede the parenthesis, the search gives npos, which wraps to 0 when 1 is
    // added, and the whole string is erased.
    words.erase(words.find_last_not_of(' ') + 1);
    std::stringstream rest(line.substr(open + 1));
    std::string id;
    rest >> id;
    if (heard.count(id)) heard[id] = words;
  }
  return heard;
}
