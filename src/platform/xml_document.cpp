#include "platform/xml_document.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstring>
#include <unordered_map>

#include "platform/text_file.h"
#include "platform/user_error.h"
#include "platform/utf8.h"

namespace zy {

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

std::string FromXml(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

bool NameIs(const xmlNode* node, std::string_view name) {
  if (node->type != XML_ELEMENT_NODE || !node->name) return false;
  const char* n = reinterpret_cast<const char*>(node->name);
  return std::strlen(n) == name.size() && std::memcmp(n, name.data(), name.size()) == 0;
}

// Parser messages end with a line break; the error box does not need it.
std::string Trimmed(const char* message) {
  std::string s = message ? message : "неизвестная ошибка";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// Entity references are kept in the tree and expanded when a text is read. A
// few hundred bytes of references to one large entity would expand into
// gigabytes; no file the program reads needs more than this from them.
constexpr size_t kMaxEntityText = size_t{16} << 20;

// Counts the text a subtree reads as, entity references expanded, without
// building it; stops counting once past `limit`.
class ExpandedSize {
 public:
  explicit ExpandedSize(size_t limit) : limit_(limit) {}

  size_t Of(const xmlNode* first) {
    size_t total = 0;
    for (const xmlNode* n = first; n && total <= limit_; n = n->next) {
      switch (n->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: total += static_cast<size_t>(xmlStrlen(n->content)); break;
        case XML_ELEMENT_NODE: total += Of(n->children); break;
        case XML_ENTITY_REF_NODE: total += OfEntity(xmlGetDocEntity(n->doc, n->name)); break;
        default: break;
      }
    }
    return total;
  }

 private:
  size_t OfEntity(xmlEntity* entity) {
    if (!entity) return 0;
    bool fresh = sizes_.try_emplace(entity, 0).second;  // 0 while counting: a loop adds nothing
    if (fresh) sizes_[entity] = Of(entity->children);
    return sizes_[entity];
  }

  size_t limit_;
  std::unordered_map<const xmlEntity*, size_t> sizes_;
};

}  // namespace

std::string XmlElement::Name() const { return node_ ? FromXml(node_->name) : std::string(); }

std::string XmlElement::Text() const {
  if (!node_) return {};
  xmlChar* content = xmlNodeGetContent(node_);
  std::string text = FromXml(content);
  xmlFree(content);
  return text;
}

void XmlElement::SetText(std::string_view text) {
  if (!node_) return;
  xmlNodeSetContent(node_, nullptr);
  if (!text.empty()) {
    std::string safe = XmlSafeText(text);
    xmlNode* t = xmlNewTextLen(reinterpret_cast<const xmlChar*>(safe.data()), static_cast<int>(safe.size()));
    xmlAddChild(node_, t);
  }
}

XmlElement XmlElement::FindChild(std::string_view name) const {
  if (!node_) return {};
  for (xmlNode* c = node_->children; c; c = c->next)
    if (NameIs(c, name)) return XmlElement(c);
  return {};
}

XmlElement XmlElement::Child(std::string_view name) {
  if (!node_) return {};
  if (XmlElement found = FindChild(name)) return found;
  return AppendChild(name);
}

std::vector<XmlElement> XmlElement::Children() const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (xmlNode* c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.emplace_back(c);
  return out;
}

size_t XmlElement::ChildCount() const {
  size_t n = 0;
  if (node_)
    for (xmlNode* c = node_->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) ++n;
  return n;
}

XmlElement XmlElement::ChildAt(size_t index) const {
  if (!node_) return {};
  for (xmlNode* c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && index-- == 0) return XmlElement(c);
  return {};
}

XmlElement XmlElement::AppendChild(std::string_view name, std::string_view text) {
  if (!node_) return {};
  std::string n(name);
  xmlNode* child = xmlNewDocNode(node_->doc, nullptr, X(n.c_str()), nullptr);
  xmlAddChild(node_, child);
  XmlElement e(child);
  e.SetText(text);
  return e;
}

void XmlElement::Remove() {
  if (!node_) return;
  xmlUnlinkNode(node_);
  xmlFreeNode(node_);
  node_ = nullptr;
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() {
  if (doc_) xmlFreeDoc(doc_);
}
XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }
XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = other.doc_;
    other.doc_ = nullptr;
  }
  return *this;
}

XmlDocument XmlDocument::Parse(std::string_view bytes, std::string_view source) {
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!ctxt) throw XmlError("Недостаточно памяти для разбора XML");
  std::string url(source);
  if (bytes.size() > static_cast<size_t>(INT_MAX)) throw XmlError("Файл «" + url + "» слишком велик для разбора XML");
  // The parser goes on after some faults; the brewer is told the first one, where the file went wrong.
  struct FirstError {
    int line = 0;
    std::string message;
  } first;
  xmlSetStructuredErrorFunc(&first, [](void* context, xmlErrorPtr error) {
    auto* f = static_cast<FirstError*>(context);
    if (f->message.empty() && error && error->level >= XML_ERR_ERROR && error->message) {
      f->line = error->line;
      f->message = Trimmed(error->message);
    }
  });
  xmlDoc* doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), url.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (!doc || !ctxt->wellFormed || !xmlDocGetRootElement(doc)) {
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    if (first.message.empty() && e && e->message) first = {e->line, Trimmed(e->message)};
    std::string message = "Ошибка XML в «" + url + "»";
    if (first.line > 0) message += ", строка " + std::to_string(first.line);
    message += ": " + (first.message.empty() ? std::string("документ пуст") : first.message);
    if (doc) xmlFreeDoc(doc);
    throw XmlError(message);
  }
  if (ExpandedSize(bytes.size() + kMaxEntityText).Of(xmlDocGetRootElement(doc)) > bytes.size() + kMaxEntityText) {
    xmlFreeDoc(doc);
    throw XmlError("Ошибка XML в «" + url + "»: ссылки на сущности дают слишком длинный текст");
  }
  return XmlDocument(doc);
}

XmlDocument XmlDocument::Load(const std::filesystem::path& path) { return Parse(ReadFileBytes(path), path.string()); }

XmlElement XmlDocument::Root() const { return XmlElement(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

std::string XmlDocument::Serialize() const {
  if (!doc_) return {};
  xmlChar* mem = nullptr;
  int size = 0;
  const char* encoding = doc_->encoding ? reinterpret_cast<const char*>(doc_->encoding) : "windows-1251";
  xmlDocDumpFormatMemoryEnc(doc_, &mem, &size, encoding, 0);
  if (!mem) throw XmlError("Не удалось сохранить XML в кодировке " + std::string(encoding));
  std::string out(reinterpret_cast<const char*>(mem), static_cast<size_t>(size));
  xmlFree(mem);
  return ToCrLf(out);
}

void XmlDocument::Save(const std::filesystem::path& path) const { WriteFileAtomically(path, Serialize()); }

std::string XmlSafeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    char32_t cp = NextCodePoint(text, i);
    std::string encoded;
    AppendUtf8(encoded, cp);
    bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp < 0xD800) ||
                   (cp >= 0xE000 && cp < 0xFFFE) || (cp >= 0x10000 && cp <= 0x10FFFF);
    // Overlong and malformed sequences do not encode back to the same bytes.
    if (allowed && encoded == text.substr(start, i - start))
      out += encoded;
    else
      out += '?';
  }
  return out;
}

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace zy
