#include "platform/xml_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "platform/user_error.h"
#include "support/test_support.h"

namespace zy {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = ZY_FIXTURES;

std::vector<std::string> Names(const std::vector<XmlElement>& elements) {
  std::vector<std::string> names;
  for (const XmlElement& e : elements) names.push_back(e.Name());
  return names;
}

TEST(XmlDocument, ParsesWindows1251) {
  const std::string bytes = Utf8ToCp1251(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
      "<zymartarus><miscs><misc><name>Мед</name><type>Жидкость</type></misc></miscs></zymartarus>\r\n");
  XmlDocument doc = XmlDocument::Parse(bytes, "ZyData.xml");
  XmlElement misc = doc.Root().Child("miscs").ChildAt(0);
  EXPECT_EQ(misc.ChildText("name"), "Мед");
  EXPECT_EQ(misc.ChildText("type"), "Жидкость");
}

TEST(XmlDocument, ChildAddsAMissingChildEmptyAtTheEndFindChildDoesNot) {
  XmlDocument doc = XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r><a>1</a><b>2</b></r>", "t");
  XmlElement root = doc.Root();
  EXPECT_FALSE(root.FindChild("c"));
  EXPECT_EQ(root.ChildCount(), 2u);

  EXPECT_EQ(root.Child("b").Text(), "2");  // an existing child is found, not added
  EXPECT_EQ(root.ChildText("c"), "");
  EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(root.FindChild("c"));
  EXPECT_NE(doc.Serialize().find("<b>2</b><c/></r>"), std::string::npos) << doc.Serialize();

  // Names are case-sensitive.
  EXPECT_FALSE(root.FindChild("A"));
}

TEST(XmlDocument, ChildrenAreElementsOnly) {
  XmlDocument doc = XmlDocument::Parse(
      "<?xml version=\"1.0\"?><r>text<!--note--><a/>\n more<?pi x?><b><inner/></b><![CDATA[c]]></r>", "t");
  XmlElement root = doc.Root();
  EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(root.ChildCount(), 2u);
  EXPECT_EQ(root.ChildAt(1).Name(), "b");
  EXPECT_FALSE(root.ChildAt(2));
}

TEST(XmlDocument, SetTextReplacesContentAndEscapes) {
  XmlDocument doc = XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r><a>old<b/></a></r>", "t");
  XmlElement a = doc.Root().Child("a");
  a.SetText("Пиво & <эль> ✓");
  EXPECT_EQ(a.ChildCount(), 0u);
  const std::string saved = doc.Serialize();
  // The check mark has no place in windows-1251: it is kept as a character reference.
  EXPECT_NE(saved.find(Utf8ToCp1251("<a>Пиво &amp; &lt;эль&gt; &#10003;</a>")), std::string::npos) << saved;
  EXPECT_EQ(XmlDocument::Parse(saved, "t").Root().ChildText("a"), "Пиво & <эль> ✓");

  a.SetText("");
  EXPECT_NE(doc.Serialize().find("<a/>"), std::string::npos);
}

TEST(XmlDocument, TextXmlCannotHoldIsSavedAsQuestionMarks) {
  // A control character or a byte that is not UTF-8 once cut the saved file
  // short at that element or made it unreadable; every later key was lost.
  XmlDocument doc = XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"windows-1251\"?><r/>", "t");
  const std::pair<std::string, std::string> cases[] = {
      {"x\x01y\x0Ez\tw", "x?y?z\tw"},
      {"bad\xFF"
       "utf8 \xD0",
       "bad?utf8 ?"},
      {"overlong \xC0\xAF surrogate \xED\xA0\x80 end", "overlong ? surrogate ? end"},
      {"\xEF\xBF\xBF и \xEF\xBF\xBD", "? и \xEF\xBF\xBD"},
      {"Мед 🍺", "Мед 🍺"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) doc.Root().AppendChild("k" + std::to_string(i), cases[i].first);
  doc.Root().AppendChild("last", "whole");
  XmlDocument again = XmlDocument::Parse(doc.Serialize(), "t");
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(again.Root().ChildText("k" + std::to_string(i)), cases[i].second) << i;
  EXPECT_EQ(again.Root().ChildText("last"), "whole");
}

TEST(XmlDocument, AppendAndRemove) {
  XmlDocument doc = XmlDocument::Parse("<?xml version=\"1.0\"?><r><a/><b/></r>", "t");
  XmlElement root = doc.Root();
  XmlElement c = root.AppendChild("c", "3");
  EXPECT_EQ(c.Text(), "3");
  XmlElement a = root.ChildAt(0);
  a.Remove();
  EXPECT_FALSE(a);
  EXPECT_EQ(Names(root.Children()), (std::vector<std::string>{"b", "c"}));

  // Removing a record between two line breaks leaves two texts side by side,
  // which read back as one: the save still checks out.
  XmlDocument lines = XmlDocument::Parse("<?xml version=\"1.0\"?><r>\r\n<a/>\r\n<b/>\r\n</r>\r\n", "t");
  lines.Root().ChildAt(0).Remove();
  EXPECT_EQ(lines.Serialize(), "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\r\n\r\n<b/>\r\n</r>\r\n");
}

TEST(XmlDocument, NullHandlesAreHarmless) {
  XmlDocument empty;
  EXPECT_TRUE(empty.IsNull());
  XmlElement none = empty.Root();
  EXPECT_FALSE(none);
  EXPECT_EQ(none.ChildText("x"), "");
  EXPECT_FALSE(none.Child("x"));
  EXPECT_EQ(none.ChildCount(), 0u);
  none.SetText("ignored");
  EXPECT_EQ(empty.Serialize(), "");
}

TEST(XmlDocument, SavedFormRoundTripsByteForByte) {
  // A windows-1251 file with CR LF, a comment, entities and an empty element, in
  // the form the program saves. Regenerate: build it as UTF-8 text with CR LF
  // and run it through `iconv -f UTF-8 -t CP1251`.
  const fs::path fixture = kFixtures / "xml_cp1251_saved_form.xml";
  const std::string original = test::ReadFile(fixture);
  ASSERT_FALSE(original.empty());
  XmlDocument doc = XmlDocument::Load(fixture);
  EXPECT_EQ(doc.Root().Child("hops").ChildAt(0).ChildText("name"), "Жатецкий & Ко <Ёж>");

  test::TempDir dir;
  doc.Save(dir / "copy.xml");
  EXPECT_EQ(test::ReadFile(dir / "copy.xml"), original);
}

TEST(XmlDocument, SaveKeepsDeclarationEncodingAndCrLf) {
  const std::string bytes = Utf8ToCp1251(
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><settings><!--Zymarta settings File-->\r\n"
      "<namerecipe>Zymarta Rus рус</namerecipe>\r\n<ver>true</ver></settings>\r\n");
  XmlDocument doc = XmlDocument::Parse(bytes, "ZySettings.xml");
  doc.Root().Child("hoptype").SetText("Гранулы");
  test::TempDir dir;
  doc.Save(dir / "ZySettings.xml");
  const std::string saved = test::ReadFile(dir / "ZySettings.xml");
  // The declaration and the first element stay on one line, as loaded.
  EXPECT_EQ(saved, Utf8ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                "<settings><!--Zymarta settings File-->\r\n"
                                "<namerecipe>Zymarta Rus рус</namerecipe>\r\n"
                                "<ver>true</ver><hoptype>Гранулы</hoptype></settings>\r\n"));
  // Saved again unchanged, the file stays as it is.
  XmlDocument::Load(dir / "ZySettings.xml").Save(dir / "again.xml");
  EXPECT_EQ(test::ReadFile(dir / "again.xml"), saved);
}

TEST(XmlDocument, TheProgramsOwnFilesSaveUnchangedByteForByte) {
  // Saving once put a line break after the declaration of every file that had none.
  for (const char* name : {"zydata_default.xml", "zyscheme_default.xml"}) {
    const std::string original = test::ReadFile(kFixtures / name);
    EXPECT_EQ(XmlDocument::Parse(original, name).Serialize(), original) << name;
  }
  const std::string spaced = "<?xml version=\"1.0\"?>\r\n\r\n<r/>\r\n";
  EXPECT_EQ(XmlDocument::Parse(spaced, "t").Serialize(),
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n<r/>\r\n");
}

TEST(XmlDocument, AnEncodingLibxml2WritesBrokenIsSavedAsWindows1251) {
  // These spellings are read, but libxml2 once wrote them as broken XML and the
  // save reported success: the end tags came back as text.
  struct Case {
    const char* encoding;
    const char* written;
  };
  const Case cases[] = {
      {"windows1252", "windows-1251"},
      {"cp-1252", "windows-1251"},
      {"windows1250", "windows-1251"},
      {"windows-1252", "windows-1252"},
      {"ISO-8859-1", "ISO-8859-1"},
      {"UTF-8", "UTF-8"},
      {"KOI8-R", "KOI8-R"},
  };
  for (const Case& c : cases) {
    XmlDocument doc = XmlDocument::Parse("<?xml version=\"1.\" encoding=\"" + std::string(c.encoding) + "\"?><zs></zs>",
                                         "ZyScheme.xml");
    doc.Root().Child("nameone").SetText("Однопаузное é & <Ё>");
    doc.Root().Child("schemeone").AppendChild("step").AppendChild("temp", "67");
    const std::string saved = doc.Serialize();
    EXPECT_NE(saved.find("encoding=\"" + std::string(c.written) + "\""), std::string::npos) << c.encoding << saved;
    XmlDocument again = XmlDocument::Parse(saved, "ZyScheme.xml");
    EXPECT_EQ(again.Root().ChildText("nameone"), "Однопаузное é & <Ё>") << c.encoding;
    EXPECT_EQ(again.Root().Child("schemeone").ChildAt(0).ChildText("temp"), "67") << c.encoding;
    EXPECT_EQ(again.Root().ChildCount(), 2u) << c.encoding;
  }
}

TEST(XmlDocument, FilesPastTenMegabytesAreRead) {
  // libxml2 refuses more than 10 MB unless told otherwise ("Huge input lookup");
  // the size the program reads is capped before parsing.
  std::string big = "<?xml version=\"1.0\"?>\n<r><text>" + std::string(11 << 20, 'x') + "</text>";
  for (int i = 0; i < 100000; ++i) big += "<hop><name>Saaz</name></hop>";
  XmlDocument doc = XmlDocument::Parse(big + "</r>", "big.xml");
  EXPECT_EQ(doc.Root().ChildCount(), 100001u);
  EXPECT_EQ(doc.Root().ChildText("text").size(), size_t{11} << 20);
  try {
    XmlDocument::Parse(big + "\n<oops></r>", "big.xml");
    FAIL() << "parsed";
  } catch (const XmlError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Ошибка XML в «big.xml», строка 3: ", 0), 0u) << e.what();
  }
}

TEST(XmlDocument, KeepsAnotherDeclaredEncoding) {
  XmlDocument doc = XmlDocument::Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>Мед</r>", "t");
  EXPECT_EQ(doc.Serialize(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>Мед</r>\r\n");
}

TEST(XmlDocument, MalformedDocumentThrowsTheParsersMessage) {
  struct Case {
    const char* bytes;
    const char* message;  // part of libxml2's own words
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<r><a></b></r>", "mismatch"},
      {"<?xml version=\"1.0\"?>\n<r>\n<a>", "Premature end of data"},
      {"", "Document is empty"},
      {"just text", "Start tag expected"},
  };
  for (const Case& c : cases) {
    try {
      XmlDocument::Parse(c.bytes, "broken.xml");
      ADD_FAILURE() << "parsed: " << c.bytes;
    } catch (const XmlError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("broken.xml"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      EXPECT_EQ(what.back() == '\n', false) << what;
    }
  }
}

TEST(XmlDocument, TheFirstFaultIsReportedWithItsLine) {
  // The parser carries on past a bad character; the message names where the file first went wrong.
  const char* bytes = "<?xml version=\"1.0\"?>\n<r>\n<a>1</a>\n<b>\x01</b>\n<c>\n</r>\n";
  try {
    XmlDocument::Parse(bytes, "broken.xml");
    ADD_FAILURE() << "parsed";
  } catch (const XmlError& e) {
    EXPECT_NE(std::string(e.what()).find("строка 4: PCDATA invalid Char"), std::string::npos) << e.what();
  }
}

TEST(XmlDocument, LoadOfAMissingFileIsAFileError) {
  test::TempDir dir;
  EXPECT_THROW(XmlDocument::Load(dir / "ZyData.xml"), FileError);
}

TEST(XmlDocument, ExternalEntitiesAndDtdsAreNotLoaded) {
  // Each document would pull a local file's text into the tree if the parser
  // followed external references: as an external entity (relative to the
  // fixture, or absolute), through an external DTD, or through a parameter entity.
  const std::string secret = "XXE-SECRET";
  const std::string text = "file://" + (kFixtures / "xxe_secret.txt").string();
  const std::string dtd = "file://" + (kFixtures / "xxe_secret.dtd").string();
  ASSERT_NE(test::ReadFile(kFixtures / "xxe_secret.txt").find(secret), std::string::npos);
  ASSERT_NE(test::ReadFile(kFixtures / "xxe_secret.dtd").find(secret), std::string::npos);

  std::vector<std::pair<std::string, XmlDocument>> docs;
  docs.emplace_back("relative entity", XmlDocument::Load(kFixtures / "xml_external_entity.xml"));
  const std::vector<std::pair<std::string, std::string>> sources = {
      {"absolute entity", "<!DOCTYPE r [<!ENTITY secret SYSTEM \"" + text + "\">]><r><name>&secret;</name></r>"},
      {"external DTD", "<!DOCTYPE r SYSTEM \"" + dtd + "\"><r><name>&secret;</name></r>"},
      {"parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><r><name>&secret;</name></r>"},
  };
  for (const auto& [what, body] : sources) {
    // Refusing the document is as safe as reading it without the file.
    try {
      docs.emplace_back(what, XmlDocument::Parse("<?xml version=\"1.0\"?>\n" + body, "download.xml"));
    } catch (const XmlError& e) {
      EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << what;
    }
  }
  ASSERT_GE(docs.size(), 3u);
  for (auto& [what, doc] : docs) {
    EXPECT_EQ(doc.Root().Text().find(secret), std::string::npos) << what;
    EXPECT_EQ(doc.Root().ChildText("name").find(secret), std::string::npos) << what;
    EXPECT_EQ(doc.Serialize().find(secret), std::string::npos) << what;
  }
}

TEST(XmlDocument, InternalEntitiesExpandWithinALimit) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE r [<!ENTITY b \"";
  XmlDocument small = XmlDocument::Parse(head + "Пивоварня\">]><r>&b; и &b;</r>", "t");
  EXPECT_EQ(small.Root().Text(), "Пивоварня и Пивоварня");

  // A few hundred kilobytes that would read as gigabytes of text.
  std::string bomb = head + std::string(100000, 'x') + "\">]><r><name>";
  for (int i = 0; i < 20000; ++i) bomb += "&b;";
  bomb += "</name></r>";
  // Nested entities in an attribute, which the parser expands as it reads.
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY l0 \"lol\">";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><r a=\"&l9;\"/>";
  for (const std::string& document : {bomb, laughs}) {
    try {
      XmlDocument::Parse(document, "bomb.xml");
      ADD_FAILURE() << "a document expanding to gigabytes of text was accepted";
    } catch (const XmlError& e) {
      EXPECT_NE(std::string(e.what()).find("bomb.xml"), std::string::npos) << e.what();
    }
  }
}

TEST(XmlEscape, PredefinedEntitiesAndCarriageReturn) {
  EXPECT_EQ(XmlEscape("a & b < c > d \"e\""), "a &amp; b &lt; c &gt; d \"e\"");
  // A raw CR once came back from a saved recipe as a line break.
  const std::string text = "a\rb\r\nc\nd\te";
  EXPECT_EQ(XmlEscape(text), "a&#13;b&#13;\nc\nd\te");
  EXPECT_EQ(XmlDocument::Parse("<r>" + XmlEscape(text) + "</r>", "t").Root().Text(), text);
}

}  // namespace
}  // namespace zy
