/*
 * Implements the CEF command line object and the two C functions that hand it out. The constructor
 * fills the C function table with the static entries of CommandLineEntries, which turn the C
 * pointer back into the object and work on its lists under its lock. Text comes in through
 * InitFromString, which splits it into words, or InitFromArgv, which sorts words into program,
 * switches and arguments through AppendWord and AppendSwitch. CommandLineString goes the other way
 * and quotes words so that they can be split again.
 */
#include "platform/cef/command_line.h"

#include <fstream>
#include <iterator>

#include "platform/cef/strings.h"

namespace cef_impl {
namespace {

// Only A to Z are folded; other letters stay as they are, whatever the locale.
std::u16string Lower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

// Quotes switch grouping on and off and may stand inside a word: the text a "b c"d "" gives three
// words, a, then b cd, then an empty one.
std::vector<std::u16string> SplitWords(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string word;
  bool quoted = false;
  bool inWord = false;
  for (char16_t c : text) {
    if (c == u'"') {
      quoted = !quoted;
      // A quote alone starts a word, which is how "" yields an empty word instead of nothing.
      inWord = true;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      if (inWord) words.push_back(std::move(word));
      // The word was moved from, which leaves its content unspecified, so it is cleared before
      // reuse.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it. An unclosed quote also ends here, with all the text that
  // followed it in one word.
  if (inWord) words.push_back(std::move(word));
  return words;
}

// A word as it stands on a command line: quoted when it holds a blank.
std::u16string Quoted(const std::u16string& word) {
  // An empty word is quoted too; bare, it would vanish when the line is split again.
  if (word.find_first_of(u" \t") == std::u16string::npos && !word.empty()) return word;
  return u"\"" + word + u"\"";
}

// Name dir with value a b gives --dir="a b", which SplitWords reads back as the single word
// --dir=a b. With an empty value the equals sign is left out.
std::u16string SwitchText(const std::pair<std::u16string, std::u16string>& s) {
  std::u16string out = u"--" + s.first;
  if (!s.second.empty()) out += u"=" + Quoted(s.second);
  return out;
}

void AppendTo(cef_string_list_t list, std::u16string_view text) {
  // The struct only borrows the text: its null destructor leaves ownership with the caller. The
  // cast is needed because the C field is not const.
  cef_string_t s{const_cast<char16_t*>(text.data()), text.size(), nullptr};
  cef_string_list_append(list, &s);
}

}  // namespace

// The functions behind the C table, kept in a friend struct so that they can reach the private
// lists. Where the object is used, a pointer that Self does not recognise gives 0, null or no
// action.
struct CommandLineEntries {
  static CommandLine* Self(cef_command_line_t* t) { return CommandLine::Ours(t); }
  using Lock = std::scoped_lock<std::recursive_mutex>;

  static int CEF_CALLBACK is_valid(cef_command_line_t* t) { return Self(t) != nullptr ? 1 : 0; }
  // Every command line can be changed, the global one included.
  static int CEF_CALLBACK is_read_only(cef_command_line_t*) { return 0; }
  static cef_command_line_t* CEF_CALLBACK copy(cef_command_line_t* t) {
    CommandLine* self = Self(t);
    if (self == nullptr) return nullptr;
    auto* copy = new CommandLine();
    // Only the source is locked; nobody else can know the new object yet.
    Lock lock(self->lock_);
    copy->wrapper_ = self->wrapper_;
    copy->program_ = self->program_;
    copy->switches_ = self->switches_;
    copy->arguments_ = self->arguments_;
    // Leak hands the new object's reference to the caller, who has to release it.
    return copy->Leak();
  }
  static void CEF_CALLBACK init_from_argv(cef_command_line_t* t, int argc,
                                          const char* const* argv) {
    if (Self(t) == nullptr || argv == nullptr) return;
    std::vector<std::u16string> words;
    // A null entry becomes an empty word, so the words after it keep their positions.
    for (int i = 0; i < argc; ++i) words.push_back(FromUtf8(argv[i] != nullptr ? argv[i] : ""));
    Self(t)->InitFromArgv(words);
  }
  static void CEF_CALLBACK init_from_string(cef_command_line_t* t, const cef_string_t* text) {
    if (Self(t) != nullptr) Self(t)->InitFromString(View(text));
  }
  static void CEF_CALLBACK reset(cef_command_line_t* t) {
    if (Self(t) == nullptr) return;
    Lock lock(Self(t)->lock_);
    // The wrapper and the program survive a reset; only InitFromArgv clears them as well.
    Self(t)->switches_.clear();
    Self(t)->arguments_.clear();
  }
  static void CEF_CALLBACK get_argv(cef_command_line_t* t, cef_string_list_t argv) {
    CommandLine* self = Self(t);
    if (self == nullptr || argv == nullptr) return;
    Lock lock(self->lock_);
    // The order matches CommandLineString: wrapper, program, switches, arguments.
    for (const auto& word : self->wrapper_) AppendTo(argv, word);
    AppendTo(argv, self->program_);
    for (const auto& s : self->switches_) AppendTo(argv, SwitchText(s));
    for (const auto& a : self->arguments_) AppendTo(argv, a);
  }
  static cef_string_userfree_t CEF_CALLBACK get_command_line_string(cef_command_line_t* t) {
    return Self(t) != nullptr ? NewUserFree(Self(t)->CommandLineString()) : nullptr;
  }
  static cef_string_userfree_t CEF_CALLBACK get_program(cef_command_line_t* t) {
    if (Self(t) == nullptr) return nullptr;
    Lock lock(Self(t)->lock_);
    return NewUserFree(Self(t)->program_);
  }
  static void CEF_CALLBACK set_program(cef_command_line_t* t, const cef_string_t* program) {
    if (Self(t) == nullptr) return;
    Lock lock(Self(t)->lock_);
    Self(t)->program_ = std::u16string(View(program));
  }
  static int CEF_CALLBACK has_switches(cef_command_line_t* t) {
    if (Self(t) == nullptr) return 0;
    Lock lock(Self(t)->lock_);
    return Self(t)->switches_.empty() ? 0 : 1;
  }
  // Call with the lock held and use the answer before letting go: it points into the switch list,
  // which another thread could change. Lowering the wanted name is enough, since AppendSwitch
  // stores names in lower case.
  static const std::u16string* FindSwitch(CommandLine* self, const cef_string_t* name) {
    std::u16string wanted = Lower(View(name));
    for (const auto& s : self->switches_) {
      if (s.first == wanted) return &s.second;
    }
    return nullptr;
  }
  static int CEF_CALLBACK has_switch(cef_command_line_t* t, const cef_string_t* name) {
    if (Self(t) == nullptr) return 0;
    Lock lock(Self(t)->lock_);
    return FindSwitch(Self(t), name) != nullptr ? 1 : 0;
  }
  static cef_string_userfree_t CEF_CALLBACK get_switch_value(cef_command_line_t* t,
                                                             const cef_string_t* name) {
    if (Self(t) == nullptr) return nullptr;
    Lock lock(Self(t)->lock_);
    const std::u16string* value = FindSwitch(Self(t), name);
    return value != nullptr ? NewUserFree(*value) : nullptr;
  }
  static void CEF_CALLBACK get_switches(cef_command_line_t* t, cef_string_multimap_t switches) {
    if (Self(t) == nullptr || switches == nullptr) return;
    Lock lock(Self(t)->lock_);
    for (const auto& [name, value] : Self(t)->switches_) {
      cef_string_t k{const_cast<char16_t*>(name.data()), name.size(), nullptr};
      cef_string_t v{const_cast<char16_t*>(value.data()), value.size(), nullptr};
      cef_string_multimap_append(switches, &k, &v);
    }
  }
  static void CEF_CALLBACK append_switch(cef_command_line_t* t, const cef_string_t* name) {
    if (Self(t) != nullptr) Self(t)->AppendSwitch(std::u16string(View(name)), {});
  }
  static void CEF_CALLBACK append_switch_with_value(cef_command_line_t* t,
                                                    const cef_string_t* name,
                                                    const cef_string_t* value) {
    if (Self(t) != nullptr) {
      Self(t)->AppendSwitch(std::u16string(View(name)), std::u16string(View(value)));
    }
  }
  static int CEF_CALLBACK has_arguments(cef_command_line_t* t) {
    if (Self(t) == nullptr) return 0;
    Lock lock(Self(t)->lock_);
    return Self(t)->arguments_.empty() ? 0 : 1;
  }
  static void CEF_CALLBACK get_arguments(cef_command_line_t* t, cef_string_list_t arguments) {
    if (Self(t) == nullptr || arguments == nullptr) return;
    Lock lock(Self(t)->lock_);
    for (const auto& a : Self(t)->arguments_) AppendTo(arguments, a);
  }
  static void CEF_CALLBACK append_argument(cef_command_line_t* t, const cef_string_t* argument) {
    // Empty arguments are dropped here, while InitFromArgv keeps an empty word as an argument.
    if (Self(t) == nullptr || View(argument).empty()) return;
    Lock lock(Self(t)->lock_);
    Self(t)->arguments_.emplace_back(View(argument));
  }
  static void CEF_CALLBACK prepend_wrapper(cef_command_line_t* t, const cef_string_t* wrapper) {
    if (Self(t) == nullptr) return;
    std::vector<std::u16string> words = SplitWords(View(wrapper));
    Lock lock(Self(t)->lock_);
    // The new words go in front of earlier ones: prepending c and then a b leaves a, b, c.
    Self(t)->wrapper_.insert(Self(t)->wrapper_.begin(), words.begin(), words.end());
  }
};

CommandLine::CommandLine() {
  cef_command_line_t& t = *table();
  t.is_valid = &CommandLineEntries::is_valid;
  t.is_read_only = &CommandLineEntries::is_read_only;
  t.copy = &CommandLineEntries::copy;
  t.init_from_argv = &CommandLineEntries::init_from_argv;
  t.init_from_string = &CommandLineEntries::init_from_string;
  t.reset = &CommandLineEntries::reset;
  t.get_argv = &CommandLineEntries::get_argv;
  t.get_command_line_string = &CommandLineEntries::get_command_line_string;
  t.get_program = &CommandLineEntries::get_program;
  t.set_program = &CommandLineEntries::set_program;
  t.has_switches = &CommandLineEntries::has_switches;
  t.has_switch = &CommandLineEntries::has_switch;
  t.get_switch_value = &CommandLineEntries::get_switch_value;
  t.get_switches = &CommandLineEntries::get_switches;
  t.append_switch = &CommandLineEntries::append_switch;
  t.append_switch_with_value = &CommandLineEntries::append_switch_with_value;
  t.has_arguments = &CommandLineEntries::has_arguments;
  t.get_arguments = &CommandLineEntries::get_arguments;
  t.append_argument = &CommandLineEntries::append_argument;
  t.prepend_wrapper = &CommandLineEntries::prepend_wrapper;
}

// The lock is held for the whole rebuild, so no other thread sees a half-filled line. AppendSwitch
// takes it again on the way, which is why the mutex is recursive.
void CommandLine::InitFromArgv(const std::vector<std::u16string>& argv) {
  std::scoped_lock lock(lock_);
  wrapper_.clear();
  program_.clear();
  switches_.clear();
  arguments_.clear();
  if (argv.empty()) return;
  // The first word is the program even if it starts with a dash. An empty list leaves everything
  // empty.
  program_ = argv[0];
  bool switchesEnded = false;
  for (size_t i = 1; i < argv.size(); ++i) AppendWord(argv[i], switchesEnded);
}

void CommandLine::InitFromString(std::u16string_view text) {
  InitFromArgv(SplitWords(text));
}

// Sorts one word. --Name=a=b becomes switch name with value a=b, since only the first equals sign
// divides; -x becomes switch x. The first -- is dropped and turns every later word into an
// argument, a second -- included.
void CommandLine::AppendWord(std::u16string word, bool& switchesEnded) {
  if (!switchesEnded && word == u"--") {
    switchesEnded = true;
    return;
  }
  size_t dashes = word.starts_with(u"--") ? 2 : word.starts_with(u"-") ? 1 : 0;
  // A lone - has nothing after its dash and counts as an argument.
  if (switchesEnded || dashes == 0 || word.size() == dashes) {
    arguments_.push_back(std::move(word));
    return;
  }
  std::u16string body = word.substr(dashes);
  size_t equals = body.find(u'=');
  if (equals == std::u16string::npos) {
    AppendSwitch(std::move(body), {});
  } else {
    AppendSwitch(body.substr(0, equals), body.substr(equals + 1));
  }
}

// A switch given again takes the new value in its old place.
void CommandLine::AppendSwitch(std::u16string name, std::u16string value) {
  // Catches words such as --=v, which have no name before the equals sign.
  if (name.empty()) return;
  name = Lower(name);
  std::scoped_lock lock(lock_);
  // Giving a=1, b=2 and then a=3 leaves a=3 before b=2, so each name is stored once.
  for (auto& s : switches_) {
    if (s.first == name) {
      s.second = std::move(value);
      return;
    }
  }
  switches_.emplace_back(std::move(name), std::move(value));
}

std::u16string CommandLine::CommandLineString() const {
  std::scoped_lock lock(lock_);
  std::u16string out;
  auto add = [&out](const std::u16string& word) {
    if (!out.empty()) out += u' ';
    out += word;
  };
  for (const auto& word : wrapper_) add(Quoted(word));
  // An empty program is written as "", so that the first switch does not slide into the program's
  // place when the line is read again.
  add(Quoted(program_));
  for (const auto& s : switches_) add(SwitchText(s));
  bool needsEnd = false;
  // An argument such as -x would be read back as a switch, so a -- goes before the arguments if
  // one of them starts with a dash.
  for (const auto& a : arguments_) needsEnd = needsEnd || a.starts_with(u"-");
  if (needsEnd) add(u"--");
  for (const auto& a : arguments_) add(Quoted(a));
  return out;
}

}  // namespace cef_impl

namespace {

// The process's own words, from the kernel's record of its argv.
std::vector<std::u16string> ProcessArgv() {
  // The kernel ends each word with a zero byte, so empty words and words with blanks come through
  // whole. If the record cannot be read, the list stays empty.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::u16string> words;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\0', start);
    // Covers a last word without its closing zero byte.
    if (end == std::string::npos) end = all.size();
    words.push_back(cef_impl::FromUtf8(std::string_view(all).substr(start, end - start)));
    start = end + 1;
  }
  return words;
}

}  // namespace

extern "C" {

cef_command_line_t* cef_command_line_create(void) {
  // The caller receives the object's first reference and must release it.
  return (new cef_impl::CommandLine())->Leak();
}

cef_command_line_t* cef_command_line_get_global(void) {
  // Built once, on the first call; the language makes other threads wait until it is ready. Each
  // caller gets a reference of its own to the same object, so a switch appended by one is seen by
  // all.
  static const cef_impl::Ref<cef_command_line_t> global = [] {
    auto* line = new cef_impl::CommandLine();
    line->InitFromArgv(ProcessArgv());
    return cef_impl::Ref<cef_command_line_t>::Adopt(line->Leak());
  }();
  return global.NewReference();
}

}  // extern "C"
