#include "platform/xml_document.h"

#include <iconv.h>
#include <libxml/SAX2.h>
#include <libxml/encoding.h>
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

// What the entity references met while parsing may still read: libxml2's own
// guard against a few references that expand into gigabytes is off for the
// large files the program reads (XML_PARSE_HUGE), so the parser is given ours.
struct EntityBudget {
  size_t left = 0;
  bool spent = false;
};
thread_local EntityBudget* tEntityBudget = nullptr;

xmlEntityPtr BudgetedEntity(void* context, const xmlChar* name) {
  EntityBudget* budget = tEntityBudget;
  if (budget && budget->spent) return nullptr;
  xmlEntityPtr entity = xmlSAX2GetEntity(context, name);
  if (budget && entity && entity->etype != XML_INTERNAL_PREDEFINED_ENTITY) {
    // Every reference costs its text and one more, so that empty ones count too.
    size_t cost = static_cast<size_t>(entity->length > 0 ? entity->length : 0) + 1;
    if (cost > budget->left) {
      // A missing entity alone would not do: libxml2 looks it up again behind
      // our back. Stopping the parser ends the expansion too.
      budget->spent = true;
      auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
      ctxt->wellFormed = 0;
      xmlStopParser(ctxt);
      return nullptr;
    }
    budget->left -= cost;
  }
  return entity;
}

// The blanks that follow the declaration, when the bytes open with one.
std::optional<std::string> AfterDeclaration(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!bytes.starts_with("<?xml")) return std::nullopt;
  size_t end = bytes.find("?>");
  if (end == std::string_view::npos) return std::nullopt;
  size_t from = end + 2, to = from;
  while (to < bytes.size() && (bytes[to] == ' ' || bytes[to] == '\t' || bytes[to] == '\r' || bytes[to] == '\n')) ++to;
  return std::string(bytes.substr(from, to - from));
}

bool KnownEncoding(const char* name) {
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name);
  if (!handler) return false;
  xmlCharEncCloseFunc(handler);
  iconv_t cd = iconv_open(name, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

bool SameText(const xmlChar* a, const xmlChar* b) { return xmlStrEqual(a ? a : X(""), b ? b : X("")) != 0; }

// The nodes of one level as a reader sees them: neighbouring texts are one
// text (an element removed between two texts leaves them side by side in
// memory; read back they are one), an empty text is none.
struct Item {
  const xmlNode* node = nullptr;  // null for a text
  std::string text;
};

std::vector<Item> Items(const xmlNode* first) {
  std::vector<Item> items;
  for (const xmlNode* n = first; n; n = n->next) {
    if (n->type == XML_TEXT_NODE) {
      if (items.empty() || items.back().node) items.push_back({});
      if (n->content) items.back().text += reinterpret_cast<const char*>(n->content);
    } else {
      items.push_back({n, {}});
    }
  }
  std::erase_if(items, [](const Item& i) { return !i.node && i.text.empty(); });
  return items;
}

// Two trees read the same: node kinds, names, texts and attributes, in order.
// The document type's declarations are not compared.
bool SameTree(const xmlNode* a, const xmlNode* b) {
  std::vector<std::pair<const xmlNode*, const xmlNode*>> pending = {{a, b}};
  while (!pending.empty()) {
    auto [firstA, firstB] = pending.back();
    pending.pop_back();
    std::vector<Item> itemsA = Items(firstA), itemsB = Items(firstB);
    if (itemsA.size() != itemsB.size()) return false;
    for (size_t i = 0; i < itemsA.size(); ++i) {
      const xmlNode* x = itemsA[i].node;
      const xmlNode* y = itemsB[i].node;
      if (!x || !y) {
        if (x || y || itemsA[i].text != itemsB[i].text) return false;
        continue;
      }
      if (x->type != y->type || !SameText(x->name, y->name)) return false;
      if (x->type == XML_DTD_NODE) continue;
      if (!SameText(x->ns ? x->ns->href : nullptr, y->ns ? y->ns->href : nullptr)) return false;
      if (x->type == XML_ELEMENT_NODE) {
        pending.emplace_back(reinterpret_cast<const xmlNode*>(x->properties),
                             reinterpret_cast<const xmlNode*>(y->properties));
      } else if (x->type != XML_ATTRIBUTE_NODE && x->type != XML_ENTITY_REF_NODE && !SameText(x->content, y->content)) {
        return false;
      }
      if (x->type != XML_ENTITY_REF_NODE) pending.emplace_back(x->children, y->children);
    }
  }
  return true;
}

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
XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : doc_(other.doc_), afterDeclaration_(std::move(other.afterDeclaration_)) {
  other.doc_ = nullptr;
}
XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = other.doc_;
    other.doc_ = nullptr;
    afterDeclaration_ = std::move(other.afterDeclaration_);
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
  // The size of what is read is capped before it gets here, so libxml2's own
  // limits for large files (10 MB of text) are lifted.
  EntityBudget budget{bytes.size() + kMaxEntityText};
  ctxt->sax->getEntity = BudgetedEntity;
  tEntityBudget = &budget;
  xmlDoc* doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), url.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  tEntityBudget = nullptr;
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (budget.spent) {
    if (doc) xmlFreeDoc(doc);
    throw XmlError("Ошибка XML в «" + url + "»: ссылки на сущности дают слишком длинный текст");
  }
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
  XmlDocument parsed(doc);
  parsed.afterDeclaration_ = AfterDeclaration(bytes);
  return parsed;
}

XmlDocument XmlDocument::Load(const std::filesystem::path& path, size_t maxBytes) {
  return Parse(ReadFileBytes(path, maxBytes), path.string());
}

XmlElement XmlDocument::Root() const { return XmlElement(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

std::optional<std::string> XmlDocument::Dump(const char* encoding) const {
  xmlChar* mem = nullptr;
  int size = 0;
  xmlDocDumpFormatMemoryEnc(doc_, &mem, &size, encoding, 0);
  if (!mem) return std::nullopt;
  std::string out(reinterpret_cast<const char*>(mem), static_cast<size_t>(size));
  xmlFree(mem);
  // libxml2 puts a line break after the declaration; the file may have had none.
  if (afterDeclaration_ && out.starts_with("<?xml")) {
    size_t end = out.find("?>\n");
    if (end != std::string::npos) out.replace(end + 2, 1, *afterDeclaration_);
  }
  return ToCrLf(out);
}

bool XmlDocument::ReadsBack(const std::string& bytes) const {
  try {
    XmlDocument again = Parse(bytes, "");
    return SameTree(doc_->children, again.doc_->children);
  } catch (const XmlError&) {
    return false;
  }
}

std::string XmlDocument::Serialize() const {
  if (!doc_) return {};
  // libxml2 accepts some spellings of an encoding on reading that it then
  // writes as broken XML (windows1252): every text is read back before it is used.
  const char* declared = reinterpret_cast<const char*>(doc_->encoding);
  if (declared && KnownEncoding(declared)) {
    std::optional<std::string> out = Dump(declared);
    if (out && ReadsBack(*out)) return *out;
  }
  std::optional<std::string> out = Dump("windows-1251");
  if (out && ReadsBack(*out)) return *out;
  throw XmlError("Не удалось сохранить XML: записанный текст не читается обратно");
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
      // A raw CR reads back as a line break: only a reference keeps it.
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace zy
