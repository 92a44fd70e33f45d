// Seeds: tests/fixtures/zydata_*.xml examples/ZyData.xml
// The reference library through the start-up and a deletion saved by the reference editor.

#include "support/fuzz_support.h"

namespace {

using namespace zy;

constexpr Section kSections[] = {Section::Styles, Section::Grains, Section::Hops, Section::Yeasts, Section::Miscs};

// Every record of every section as names and texts, in document order.
std::vector<std::string> Library(ReferenceData& data) {
  std::vector<std::string> out;
  for (Section s : kSections) {
    out.push_back(std::string(SectionName(s)));
    for (const XmlElement& record : data.SectionElement(s).Children()) {
      out.push_back(record.Name());
      for (const XmlElement& field : record.Children()) out.push_back(field.Name() + "=" + field.Text());
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ThroughStartUpAndSave(
      ReferenceData::kFileName, fuzz::Bytes(data, size),
      [](Application& app) {
        // As the editor does: the first record of the first section that has one deleted, the library saved.
        for (Section s : kSections) {
          if (XmlElement first = app.reference().SectionElement(s).ChildAt(0)) {
            first.Remove();
            break;
          }
        }
        return app.Run([&] { app.reference().SaveReferenceData(); });
      },
      [](Application& running, Application& restarted) {
        return Library(running.reference()) == Library(restarted.reference());
      });
  return 0;
}
