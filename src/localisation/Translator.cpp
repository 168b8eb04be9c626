// Translator: loads the text table once and answers lookups from an index of its two
// language columns that gives the same row a scan in file order would.
#include "localisation/Translator.h"

#include <cctype>
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/TextLabel.h"

Translator* Translator::Instance = nullptr;

namespace {
constexpr const char* kTableResource = "Tovam_translate";

// Splits at every separator, keeping empty pieces: "a~~b" is three columns, "" is one.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(begin));
      return parts;
    }
    parts.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}
}  // namespace

Translator::Translator() {
  if (Instance == nullptr) Instance = this;
}

// A clone is a translator of its own: no listeners, nothing loaded yet.
Translator::Translator(const Translator& other) : Behaviour<Translator>(other) {
  if (Instance == nullptr) Instance = this;
}

Translator::~Translator() {
  if (Instance == this) Instance = nullptr;
}

void Translator::Awake() { LoadTable(); }

void Translator::Update() {
  if (!bInited) LoadTable();
}

void Translator::LoadTable() {
  if (bInited) return;
  bInited = true;

  Engine& eng = engine();
  Dict.emplace();
  index_ = Index{};
  ++loads_;

  const std::optional<std::string> text = eng.resources.LoadText(kTableResource);
  if (!text) {
    // Without a table every text shows as written; the shops must still build their catalogues.
    eng.log.Debug(std::string("Text table ") + kTableResource + " not found; texts stay untranslated");
  } else {
    const std::vector<std::string> lines = SplitKeepingEmpty(*text, '\n');
    eng.log.Trace("Lines = " + std::to_string(lines.size()));
    Dict->reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> columns = SplitKeepingEmpty(lines[i], '~');
      if (i == 0) {
        for (std::string& column : columns) eng.log.Trace(std::move(column));
      } else {
        Dict->push_back(std::move(columns));
      }
    }
  }
  RebuildIndex();
  OnInitEvent.Invoke();
}

void Translator::RebuildIndex() {
  index_ = Index{};
  if (!Dict) return;
  const std::vector<Row>& rows = *Dict;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].empty()) index_.firstRow.try_emplace(rows[i][0], i);
    if (rows[i].size() > 1) index_.firstRow.try_emplace(rows[i][1], i);
  }
  index_.rows = rows.size();
  index_.built = true;
}

const Translator::Row* Translator::FindRow(const std::string& text) {
  if (!index_.built || index_.rows != Dict->size()) RebuildIndex();
  const auto rowAt = [this, &text]() -> const Row* {
    const auto it = index_.firstRow.find(text);
    if (it == index_.firstRow.end() || it->second >= Dict->size()) return nullptr;
    return &(*Dict)[it->second];
  };
  const Row* row = rowAt();
  if (row && !((!row->empty() && (*row)[0] == text) || (row->size() > 1 && (*row)[1] == text))) {
    // A row was edited in place after loading: index the table again.
    RebuildIndex();
    row = rowAt();
  }
  return row;
}

int Translator::LanguageIndexFor(const std::string& systemLanguage) {
  std::string code;
  for (char c : systemLanguage) {
    if (c == '-' || c == '_' || c == '.') break;
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return code == "ru" ? 0 : 1;
}

Translator::TextsKey Translator::CurrentTextsKey() {
  if (!Instance) return {};
  const Translator& t = *Instance;
  return {&t, t.loads_, t.Dict ? t.Dict->size() : 0, t.langIndex};
}

std::string Translator::Translate(const std::string& text_, int langIdx) {
  return Instance ? Instance->Lookup(text_, langIdx) : text_;
}

std::string Translator::Lookup(const std::string& text_, int langIdx) {
  if (!Dict) return text_;
  // A translator that has loaded sits in a scene and can ask its engine.
  if (langIndex == -1) langIndex = LanguageIndexFor(engine().application.systemLanguage);
  const int column = langIdx == -2 ? langIndex : langIdx;
  const Row* row = FindRow(text_);
  if (row == nullptr || column < 0 || static_cast<std::size_t>(column) >= row->size()) return text_;
  return (*row)[static_cast<std::size_t>(column)];
}

void Translator::TryTranslateText(TextLabel& label) { label.text = Translate(label.text, -2); }

void Translator::ChangeLanguage(int newLangIdx) {
  if (newLangIdx != 0 && newLangIdx != 1) {
    engine().log.Debug("ChangeLanguage: no language column " + std::to_string(newLangIdx) + "; keeping " +
                       std::to_string(langIndex));
    return;
  }
  langIndex = newLangIdx;
  OnChangeLanguageDelegate.Invoke();
}
