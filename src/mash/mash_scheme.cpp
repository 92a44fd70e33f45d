/*
 * Maps the five scheme slots to element names, creates a default scheme file when the name is
 * free, and reads and edits the loaded XML document in memory. Save writes the whole document
 * back. EnsureFile and Load come first, then any mix of Name, Steps, SetName and SetSteps, and
 * finally Save.
 */
#include "mash/mash_scheme.h"

#include <stdexcept>
#include <system_error>

#include "platform/site_address.h"
#include "platform/text_file.h"
#include "platform/user_error.h"

namespace zy {

namespace {

constexpr std::array<std::string_view, kSchemeSlots> kSlotWords = {"one", "two", "three", "four", "five"};

// Slots run 1..5. For example, slot 2 gives "two", and so the elements "nametwo" and "schemetwo".
// Any other slot throws out_of_range.
std::string_view SlotWord(int slot) {
  if (slot < 1 || slot > kSchemeSlots) throw std::out_of_range("mash scheme slot " + std::to_string(slot));
  return kSlotWords[static_cast<size_t>(slot - 1)];
}

}  // namespace

std::string SchemeNameElement(int slot) { return "name" + std::string(SlotWord(slot)); }
std::string SchemeElement(int slot) { return "scheme" + std::string(SlotWord(slot)); }

// The default scheme file as UTF-8 lines. Encoding happens in DefaultSchemeBytes.
std::vector<std::string> DefaultSchemeLines() {
  return {
      "<?xml version=\"1.0\" encoding=\"windows-1251\"?><zymartarus><!--Zymarta Shceme File - " +
          std::string(kSiteAddress) + "-->",
      "<nameone>Однопаузное</nameone><nametwo>Инфузионное</nametwo><namethree>Внизсходящее</namethree>"
      "<namefour>Белковая</namefour><namefive>Кислотная</namefive>",
      "<schemeone><step><temp>67</temp><time>60</time></step><step><temp>72</temp><time>20</time></step>"
      "<step><temp>76</temp><time>5</time></step></schemeone>",
      "<schemetwo><step><temp>64</temp><time>20</time></step><step><temp>67</temp><time>30</time></step>"
      "<step><temp>72</temp><time>20</time></step><step><temp>78</temp><time>0</time></step></schemetwo>",
      "<schemethree><step><temp>72</temp><time>15</time></step><step><temp>65</temp><time>45</time></step>"
      "<step><temp>78</temp><time>10</time></step></schemethree>",
      "<schemefour><step><temp>52</temp><time>30</time></step><step><temp>63</temp><time>60</time></step>"
      "<step><temp>73</temp><time>30</time></step><step><temp>78</temp><time>10</time></step></schemefour>",
      "<schemefive><step><temp>36</temp><time>10</time></step><step><temp>52</temp><time>20</time></step>"
      "<step><temp>64</temp><time>30</time></step><step><temp>72</temp><time>20</time></step>"
      "<step><temp>78</temp><time>0</time></step></schemefive></zymartarus>",
  };
}

std::string DefaultSchemeBytes() {
  std::string bytes;
  // Each line is converted to windows-1251, to match the declaration in the first line, and ended
  // with CR LF.
  for (const std::string& line : DefaultSchemeLines()) bytes += Utf8ToCp1251(line) + "\r\n";
  return bytes;
}

void SchemeDocument::EnsureFile() const {
  // Only a name that is really free gets the defaults: a dangling link, or an
  // entry that cannot be looked at, is left for Load to report.
  std::error_code ec;
  // The error_code overload keeps the check from throwing. Only a not_found result writes the
  // defaults.
  if (std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::not_found)
    WriteFileAtomically(file_, DefaultSchemeBytes());
}

// The document is replaced only after Load returns. A failed load keeps whatever was loaded
// before.
void SchemeDocument::Load() { document_ = XmlDocument::Load(file_); }

void SchemeDocument::LoadBytes(std::string_view bytes, std::string_view source) {
  document_ = XmlDocument::Parse(bytes, source);
}

std::string SchemeDocument::Name(int slot) { return Root().ChildText(SchemeNameElement(slot)); }

void SchemeDocument::SetName(int slot, std::string_view name) { Root().Child(SchemeNameElement(slot)).SetText(name); }

// Every child of the scheme element counts as a step, whatever its tag. Its temp and time texts
// are read as written.
std::vector<MashStep> SchemeDocument::Steps(int slot) {
  std::vector<MashStep> steps;
  for (XmlElement step : Root().Child(SchemeElement(slot)).Children())
    steps.push_back({step.ChildText("temp"), step.ChildText("time")});
  return steps;
}

void SchemeDocument::SetSteps(int slot, const std::vector<MashStep>& steps) {
  XmlElement scheme = Root().Child(SchemeElement(slot));
  // Removes from the last child down, so the remaining indices stay valid while the list shrinks.
  for (size_t n = scheme.ChildCount(); n > 0; --n) scheme.ChildAt(n - 1).Remove();
  for (const MashStep& s : steps) {
    // Steps are appended in schedule order, which is the order Steps reads them back.
    XmlElement step = scheme.AppendChild("step");
    step.AppendChild("temp", s.temperature);
    step.AppendChild("time", s.time);
  }
}

void SchemeDocument::Save() const {
  // Never an empty file over the user's schemes when none were read.
  if (document_.IsNull()) throw XmlError("Схемы затирания не загружены: файл «" + file_.string() + "» не записан");
  document_.Save(file_);
}

}  // namespace zy
