// Seeds: tests/fixtures/zydata_*.xml examples/ZyData.xml
// The reference library through the start-up and a save by the reference editor.

#include "support/fuzz_support.h"

namespace {

using namespace zy;

// Every record of every section as names and texts, in document order.
std::vector<std::string> Library(ReferenceData& data) {
  std::vector<std::string> out;
  for (Section s : {Section::Styles, Section::Grains, Section::Hops, Section::Yeasts, Section::Miscs}) {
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
      [](Application& app) { return app.Run([&] { app.reference().SaveReferenceData(); }); },
      [](Application& running, Application& restarted) {
        return Library(running.reference()) == Library(restarted.reference());
      });
  return 0;
}
