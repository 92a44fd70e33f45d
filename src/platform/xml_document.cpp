#include "platform/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>

#include "platform/text_file.h"
#include "platform/user_error.h"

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
    xmlNode* t = xmlNewTextLen(reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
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
  xmlDoc* doc = xmlCtxtReadMemory(ctxt.get(), bytes.data(), static_cast<int>(bytes.size()), url.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc || !ctxt->wellFormed || !xmlDocGetRootElement(doc)) {
    const xmlError* e = xmlCtxtGetLastError(ctxt.get());
    std::string message = "Ошибка XML в «" + url + "»";
    if (e && e->line > 0) message += ", строка " + std::to_string(e->line);
    message += ": " + (e && e->message ? Trimmed(e->message) : std::string("документ пуст"));
    if (doc) xmlFreeDoc(doc);
    throw XmlError(message);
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
