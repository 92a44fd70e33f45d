#pragma once
// An XML document model over libxml2: the operations the program's own files
// need. Texts go in and out as UTF-8; the file keeps its declared encoding.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

struct _xmlDoc;
struct _xmlNode;

namespace zy {

// A handle to an element of an XmlDocument; it does not own the element and is
// valid while the element stays in its document.
class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(_xmlNode* node) : node_(node) {}

  explicit operator bool() const { return node_ != nullptr; }
  std::string Name() const;

  // The element's text (the text of all its descendants, as a DOM reads it).
  std::string Text() const;
  // Replaces the element's content by one text; no entity is interpreted. A
  // character XML cannot hold (a control character, a byte that is not UTF-8)
  // becomes "?", so that the saved file is whole and reads back.
  void SetText(std::string_view text);

  // The first child element of that name; a missing one is added empty at the
  // end, as the program's lookups always did.
  XmlElement Child(std::string_view name);
  // The text of Child(name): a missing child is added empty.
  std::string ChildText(std::string_view name) { return Child(name).Text(); }
  // The first child element of that name, or a null handle: a lookup that
  // leaves the document as it was.
  XmlElement FindChild(std::string_view name) const;

  // Child elements in document order (text, comments and the like are not children here).
  std::vector<XmlElement> Children() const;
  size_t ChildCount() const;
  XmlElement ChildAt(size_t index) const;  // null handle when out of range

  // Appends a new child element holding `text`.
  XmlElement AppendChild(std::string_view name, std::string_view text = {});
  // Removes this element from its document and frees it; the handle becomes null.
  void Remove();

  _xmlNode* node() const { return node_; }

 private:
  _xmlNode* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();  // an empty document without a root
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Parses bytes honouring their encoding declaration. Network access and
  // external entities are off: documents may come from anyone; what entity
  // references may expand to is limited. Throws XmlError with the parser's
  // message, naming `source` (a file name or an address) and the line.
  static XmlDocument Parse(std::string_view bytes, std::string_view source);
  // Reads and parses a file of at most `maxBytes`. Throws FileError or XmlError.
  static XmlDocument Load(const std::filesystem::path& path, size_t maxBytes = kMaxProgramFileBytes);

  bool IsNull() const { return doc_ == nullptr; }
  XmlElement Root() const;

  // The document as its file holds it: its declaration and what followed it
  // kept, no indentation added, CR LF line ends. The declared encoding is kept
  // where iconv and libxml2 both handle it and the text reads back; otherwise,
  // and when none is declared, the text is windows-1251. Throws XmlError
  // rather than give a text that would not read back as this document.
  std::string Serialize() const;
  // Serialize() written atomically. Throws FileError or XmlError.
  void Save(const std::filesystem::path& path) const;

 private:
  explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
  std::optional<std::string> Dump(const char* encoding) const;
  bool ReadsBack(const std::string& bytes) const;

  _xmlDoc* doc_ = nullptr;
  // The blanks between the declaration and the first element as the file had
  // them; nothing known when the file had no declaration.
  std::optional<std::string> afterDeclaration_;
};

// The text as XML can hold it: a byte sequence that is not UTF-8 and a
// character XML 1.0 forbids (control characters, U+FFFE, U+FFFF) become "?".
// libxml2 would otherwise stop a saved file at the first one, or write a file
// that cannot be read back.
std::string XmlSafeText(std::string_view text);

// Escapes "&", "<" and ">" as the predefined entities, and a carriage return as
// a character reference, for text written into XML by hand.
std::string XmlEscape(std::string_view text);

}  // namespace zy
