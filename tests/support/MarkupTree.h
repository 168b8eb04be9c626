// MarkupTree: a strict reader of the HTML and SVG our tools write: every element closed (or
// an HTML void element), attributes quoted, entities known, elements nested properly. What
// a browser would merely guess at is an error here, with the place it was found.
#pragma once

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Parses markup text in one forward pass into a tree of nodes that tests can query by element
// name, attribute or text. The static Read drives a reader whose Content calls itself for each
// nested element, all levels sharing one position and one error. The first failure stops every
// level, and the caller then gets no tree at all.
struct MarkupNode {
  std::string name;  // empty for the document
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<MarkupNode>> children;
  std::string text;  // the text directly inside, entities left as written

  // An absent attribute and one written with an empty value both give an empty string; look in the
  // map to tell them apart.
  std::string Attribute(const std::string& key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? "" : it->second;
  }
  // Every element of that name below this one, depth first.
  std::vector<const MarkupNode*> All(const std::string& element) const {
    std::vector<const MarkupNode*> out;
    Collect(element, out);
    return out;
  }
  // The text of this element and everything inside it.
  std::string AllText() const {
    std::string out = text;
    // Own text comes first, so this isn't document order: "a<b>c</b>d" gives "adc".
    for (const auto& c : children) out += c->AllText();
    return out;
  }

 private:
  void Collect(const std::string& element, std::vector<const MarkupNode*>& out) const {
    for (const auto& c : children) {
      // A match is added before its own descendants are searched, so outer elements precede inner
      // ones. The pointers are borrowed and last only as long as the tree.
      if (c->name == element) out.push_back(c.get());
      c->Collect(element, out);
    }
  }
};

class MarkupReader {
 public:
  // Null, with `error` saying what and where, for text that is not well formed.
  static std::unique_ptr<MarkupNode> Read(const std::string& text, std::string* error) {
    MarkupReader r(text);
    auto root = std::make_unique<MarkupNode>();
    if (!r.Content(*root, "") || r.i_ != text.size()) {
      if (error) *error = r.error_.empty() ? r.Where("text after the last element") : r.error_;
      return nullptr;
    }
    return root;
  }

 private:
  explicit MarkupReader(const std::string& text) : s_(text) {}

  // These elements get no end tag, so their content is never read. The comparison is
  // case-sensitive.
  static bool IsVoid(const std::string& name) {
    for (const char* v : {"meta", "link", "br", "hr", "img", "input", "wbr", "source"})
      if (name == v) return true;
    return false;
  }
  std::string Where(const std::string& what) const {
    std::size_t line = 1;
    for (std::size_t k = 0; k < i_ && k < s_.size(); ++k) line += s_[k] == '\n';
    return what + " at line " + std::to_string(line);
  }
  bool Fail(const std::string& what) {
    // Keeps the first, most precise message: a bad entity in an attribute has already been
    // recorded when the caller reports the attribute as not escaped.
    if (error_.empty()) error_ = Where(what);
    return false;
  }
  bool StartsWith(const char* p) const { return s_.compare(i_, std::char_traits<char>::length(p), p) == 0; }
  bool Skip(const char* end) {
    const std::size_t at = s_.find(end, i_);
    // The position hasn't moved yet, so the error names the line where the construct opens.
    if (at == std::string::npos) return Fail(std::string("no ") + end);
    i_ = at + std::char_traits<char>::length(end);
    return true;
  }
  std::string Name() {
    const std::size_t start = i_;
    // The cast matters because isalnum is undefined for negative values, which UTF-8 bytes can
    // give as plain char. With no name character here the result is empty and nothing is consumed,
    // which callers treat as an error.
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' || s_[i_] == ':' ||
                              s_[i_] == '_'))
      ++i_;
    return s_.substr(start, i_ - start);
  }
  void Blanks() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  bool Entities(const std::string& text) {
    for (std::size_t k = text.find('&'); k != std::string::npos; k = text.find('&', k + 1)) {
      const std::size_t semi = text.find(';', k);
      // At most nine characters may stand between & and ;, so a bare & isn't paired with a
      // semicolon far along in the text.
      if (semi == std::string::npos || semi - k > 10) return Fail("a bare &");
      const std::string e = text.substr(k + 1, semi - k - 1);
      const bool known = e == "amp" || e == "lt" || e == "gt" || e == "quot" || e == "apos" || e == "nbsp" ||
                         (e.size() > 1 && e[0] == '#');
      if (!known) return Fail("an unknown entity &" + e + ";");
    }
    return true;
  }

  // Children and text until the end tag of `parent` (or the end of the text for the document).
  bool Content(MarkupNode& node, const std::string& parent) {
    while (i_ < s_.size()) {
      // The special openings are tested before the plain <, which would otherwise reject them as
      // starting no tag.
      if (StartsWith("<!--")) {
        if (!Skip("-->")) return false;
      } else if (StartsWith("<!DOCTYPE") || StartsWith("<!doctype")) {
        if (!parent.empty()) return Fail("a doctype inside an element");
        if (!Skip(">")) return false;
      } else if (StartsWith("<?")) {
        if (!Skip("?>")) return false;
      } else if (StartsWith("</")) {
        i_ += 2;
        const std::string name = Name();
        Blanks();
        if (i_ >= s_.size() || s_[i_] != '>') return Fail("a broken end tag");
        ++i_;
        // Enforces nesting: in "<b><i></b>" the call reading i meets the end tag of b and fails.
        if (name != parent) return Fail("</" + name + "> closing <" + (parent.empty() ? "nothing" : parent) + ">");
        return true;
      } else if (s_[i_] == '<') {
        ++i_;
        auto child = std::make_unique<MarkupNode>();
        child->name = Name();
        if (child->name.empty()) return Fail("a < that starts no tag");
        bool closed = false;
        for (;;) {
          Blanks();
          if (i_ >= s_.size()) return Fail("an unfinished tag");
          if (s_[i_] == '>') {
            ++i_;
            break;
          }
          if (StartsWith("/>")) {
            i_ += 2;
            closed = true;
            break;
          }
          const std::string key = Name();
          if (key.empty()) return Fail("a stray character in <" + child->name + ">");
          if (child->attributes.count(key)) return Fail("attribute " + key + " twice");
          if (i_ >= s_.size() || s_[i_] != '=') return Fail("attribute " + key + " without a value");
          ++i_;
          if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return Fail("attribute " + key + " unquoted");
          const char quote = s_[i_++];
          // Looks for the same quote that opened the value, so the other kind may appear inside
          // it.
          const std::size_t end = s_.find(quote, i_);
          if (end == std::string::npos) return Fail("attribute " + key + " unfinished");
          const std::string value = s_.substr(i_, end - i_);
          if (value.find('<') != std::string::npos || !Entities(value)) return Fail("attribute " + key + " not escaped");
          child->attributes[key] = value;
          i_ = end + 1;
        }
        if (!closed && !IsVoid(child->name)) {
          if (child->name == "style" || child->name == "script") {
            // Style and script bodies are taken as raw text up to their end tag, since < and & are
            // ordinary characters there.
            const std::size_t end = s_.find("</" + child->name + ">", i_);
            if (end == std::string::npos) return Fail("an unclosed <" + child->name + ">");
            child->text = s_.substr(i_, end - i_);
            // The 3 covers "</" and ">": for style, 5 + 3 = 8 characters.
            i_ = end + child->name.size() + 3;
          } else if (!Content(*child, child->name)) {
            return false;
          }
        }
        // Attached only once complete; a failure above drops the child with its unique_ptr.
        node.children.push_back(std::move(child));
      } else {
        // With no further <, find gives npos, the largest value, so min picks the end of the text.
        const std::size_t end = std::min(s_.find('<', i_), s_.size());
        const std::string text = s_.substr(i_, end - i_);
        if (text.find('>') != std::string::npos) return Fail("a bare >");
        if (!Entities(text)) return false;
        // Appended, because child elements can split a parent's text into several runs.
        node.text += text;
        i_ = end;
      }
    }
    // Running out of input is a normal end only for the document, whose parent name is empty.
    if (!parent.empty()) return Fail("<" + parent + "> never closed");
    return true;
  }

  // Refers to the caller's string, which must outlive the reader; nodes hold copies, so the tree
  // doesn't depend on it.
  const std::string& s_;
  std::size_t i_ = 0;
  std::string error_;
};
